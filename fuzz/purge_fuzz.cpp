// The purge's names and records: the input lays out the output directories of one run (the
// ages, purge_interval, which directories the sounds, pages and logs share) and the entries
// in them: names from the input or taken from the run's own record names and their near
// misses, each a file, a directory, a FIFO or a link to a file outside, of any age. After the
// run's shutdown, exactly the entries the three passes must delete are gone: old entries that
// match a pass that ran, never the run's own records, never a directory, never a link's
// target; a pass is left out only for a record of its own that is a regular file younger than
// purge_interval.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver/housekeeping.h"
#include "fuzz/fuzz_util.h"
#include "platform/test_clock.h"

namespace {

constexpr int64_t kNow = 1796115907;
constexpr size_t kMostEntries = 24;

enum class Kind { kFile, kDir, kFifo, kLink };

struct Entry {
  int dir;  // 0..2: sounds, pages, logs (as laid out)
  std::string name;
  Kind kind;
  int64_t age;
};

class Input {
 public:
  Input(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  bool empty() const { return at_ >= n_; }
  uint8_t byte() { return at_ < n_ ? d_[at_++] : 0; }
  // A name of up to 40 bytes ending at a 0 byte, never holding "/" or NUL.
  std::string text() {
    std::string s;
    while (!empty() && s.size() < 40) {
      const char c = static_cast<char>(byte());
      if (c == '\0') break;
      s += c == '/' ? '_' : c;
    }
    return s;
  }

 private:
  const uint8_t* d_;
  size_t n_;
  size_t at_ = 0;
};

// The record name a pass (pattern, minutes) keeps, as the purge names it.
std::string record_of(const char* pattern, int32_t minutes) {
  std::string name = ".quorva-last-purge-";
  for (const char* c = pattern; *c; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name + "-" + std::to_string(minutes);
}

// A file made by its exact name (the platform's writer would take a "\\" in it for "/").
void make_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, "x", 1) != 1 || ::close(fd) != 0) std::abort();
}

void set_age(const std::string& path, int64_t age) {
  const time_t t = static_cast<time_t>(kNow - age);
  const struct timespec ts[2] = {{t, 0}, {t, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW);
}

bool is_wav(const std::string& name) { return plat_wildcard_match("*.wav", name.c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int32_t hold = 1 + in.byte() % 10;
  const int32_t hold_log = 1 + in.byte() % 10;
  const int32_t interval = (in.byte() % 3) * 300;  // off, or 5 or 10 minutes
  const uint8_t layout = in.byte() % 3;           // apart, pages with sounds, all in one

  const std::string root = fuzz_scratch_dir() + "/purge";
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  const std::string dirs[3] = {root + "/sounds/", root + (layout >= 1 ? "/sounds/" : "/pages/"),
                               root + (layout == 2 ? "/sounds/" : "/logs/")};
  for (const std::string& d : dirs) std::filesystem::create_directories(d, ec);
  const std::string outside = root + "/outside";
  fuzz_write_file(outside, "x");
  set_age(outside, 1000000);

  const int32_t minutes[3] = {hold, hold, hold_log};
  const std::string own[3] = {record_of("*.wav", hold), record_of("*", hold),
                              record_of("*", hold_log)};
  // Names that look like records but are none of this run's.
  const std::string near[] = {".quorva-last-purge", ".quorva-last-purge-keepme",
                              record_of("*.wav", hold + 1), record_of("*", hold_log + 1),
                              ".quorva-last-purge-wav-" + std::to_string(hold) + "x"};

  std::vector<Entry> entries;
  std::set<std::string> taken;
  while (!in.empty() && entries.size() < kMostEntries) {
    Entry e;
    const uint8_t how = in.byte();
    e.dir = how % 3;
    e.kind = static_cast<Kind>((how >> 2) % 4);
    const uint8_t which = (how >> 4) % 4;
    e.age = static_cast<int64_t>(in.byte()) * 61 - 2000;  // some in the future
    if (which == 0) e.name = own[in.byte() % 3];
    else if (which == 1) e.name = near[in.byte() % std::size(near)];
    else e.name = in.text();
    if (e.name.empty() || e.name == "." || e.name == ".." ||
        !taken.insert(dirs[e.dir] + e.name).second) {
      continue;
    }
    const std::string path = dirs[e.dir] + e.name;
    switch (e.kind) {
      case Kind::kFile: make_file(path); break;
      case Kind::kDir: ::mkdir(path.c_str(), 0700); break;
      case Kind::kFifo: ::mkfifo(path.c_str(), 0600); break;
      case Kind::kLink: ::symlink(outside.c_str(), path.c_str()); break;
    }
    set_age(path, e.age);
    entries.push_back(e);
  }

  // Which passes run: a pass is skipped for a record of its own, a regular file, younger than
  // the interval. Passes run in order; each one that runs touches its record (creating it when
  // absent, leaving what is no regular file alone), so a later pass of the same directory that
  // keeps the same record finds it fresh.
  std::map<std::string, int64_t> record_age;  // path -> age of a usable record file
  std::set<std::string> unusable;
  for (const Entry& e : entries) {
    (e.kind == Kind::kFile ? void(record_age[dirs[e.dir] + e.name] = e.age)
                           : void(unusable.insert(dirs[e.dir] + e.name)));
  }
  bool ran[3];
  for (int p = 0; p < 3; ++p) {
    ran[p] = true;
    if (interval <= 0) continue;
    const std::string record = dirs[p] + own[p];
    const auto it = record_age.find(record);
    if (it != record_age.end() && it->second >= 0 && it->second < interval) ran[p] = false;
    if (ran[p] && !unusable.count(record)) record_age[record] = 0;
  }

  test_clock_set(kNow);
  RunContext run;
  run.log.now = test_clock;
  RunSettings& s = run.settings;
  s.lpsounds = dirs[0];
  s.res_dir = dirs[1];
  s.log_dir = dirs[2];
  s.hold = hold;
  s.hold_log = hold_log;
  s.purge_interval = interval;
  run.log.level = TTS_LL_ERR;
  LanguageTable languages;
  tts_shutdown(run, languages);

  for (const Entry& e : entries) {
    const std::string path = dirs[e.dir] + e.name;
    bool exempt = false;
    for (const std::string& r : own) exempt = exempt || (interval > 0 && e.name == r);
    bool deleted = false;
    for (int p = 0; p < 3; ++p) {
      const bool listed = dirs[e.dir] == dirs[p] && (p != 0 || is_wav(e.name));
      if (ran[p] && listed && e.age > static_cast<int64_t>(minutes[p]) * 60) deleted = true;
    }
    deleted = deleted && !exempt && e.kind != Kind::kDir;
    struct stat st;
    const bool there = ::lstat(path.c_str(), &st) == 0;
    FUZZ_CHECK(there != deleted, "[%s] in %s (kind %d, age %lld): %s", e.name.c_str(),
               dirs[e.dir].c_str(), static_cast<int>(e.kind), static_cast<long long>(e.age),
               there ? "kept" : "deleted");
  }
  struct stat st;
  FUZZ_CHECK(::stat(outside.c_str(), &st) == 0, "a link's target outside was deleted");
  return 0;
}

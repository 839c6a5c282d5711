// Helpers shared by the fuzz targets: a scratch directory for the files a target hands to the
// system, the check that stops on a broken invariant, and the log lines of one input.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "config/log.h"
#include "langpack/language_table.h"
#include "platform/platform.h"

// A broken invariant: the message on stderr, then abort, which libFuzzer reports as a crash
// and saves the input.
#define FUZZ_CHECK(cond, ...)                                                   \
  do {                                                                          \
    if (!(cond)) {                                                              \
      std::fprintf(stderr, "\nFUZZ_CHECK failed: %s (%s:%d)\n  ", #cond, __FILE__, __LINE__); \
      std::fprintf(stderr, __VA_ARGS__);                                        \
      std::fprintf(stderr, "\n");                                               \
      std::abort();                                                             \
    }                                                                           \
  } while (0)

// One directory per fuzzing process, in memory when the machine offers it; removed at exit.
inline const std::string& fuzz_scratch_dir() {
  static const std::string dir = [] {
    const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : nullptr;
    if (!base) base = getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/quorva-fuzz-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    static std::string keep = tmpl;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(keep, ec);
    });
    return tmpl;
  }();
  return dir;
}

// Creates or truncates the file and writes the bytes.
inline void fuzz_write_file(const std::string& path, std::string_view bytes) {
  PlatFile f;
  f.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (!f.is_open() || !plat_write_all(f, bytes.data(), bytes.size()) || !plat_close(&f)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

// A log to hand the code under test: every line of the input is formatted (the threshold lets
// everything through) and collected here; each is checked to be one whole stamped line,
// whatever the input held.
class FuzzLog {
 public:
  FuzzLog() {
    log.level = TTS_LL_VERB;
    sink_.clear();
    log.copy = &sink_;
  }
  ~FuzzLog() { check_lines(); }
  const std::string& text() const { return sink_; }

  Log log;

 private:
  // Lines are stamped "yyyy/mm/dd hh:mm:ss [LEVL] " and end with one line feed; none reaches
  // the limit.
  void check_lines() const {
    size_t pos = 0;
    while (pos < sink_.size()) {
      size_t lf = sink_.find('\n', pos);
      FUZZ_CHECK(lf != std::string::npos, "log text does not end with a line feed");
      const size_t len = lf + 1 - pos;
      FUZZ_CHECK(len < static_cast<size_t>(LOG_LINE_LIMIT), "log line of %zu characters", len);
      // A line without the stamp can only be an empty one: a message of the program's own
      // that ends in several line feeds keeps all but two.
      FUZZ_CHECK(len == 1 || (len >= 27 && sink_[pos + 4] == '/' && sink_[pos + 20] == '['),
                 "log line without its stamp: [%.*s]", static_cast<int>(len), sink_.data() + pos);
      pos = lf + 1;
    }
  }
  static inline std::string sink_;
};

// The order the rule list keeps: a rule whose name occurs inside another's never stands
// before it, and no name occurs twice.
inline void fuzz_check_placement(const RuleList& rules) {
  for (size_t i = 0; i < rules.size(); ++i) {
    for (size_t j = i + 1; j < rules.size(); ++j) {
      FUZZ_CHECK(rules[j].name.find(rules[i].name) == std::string::npos,
                 "rule [%s] at %zu stands before [%s] at %zu, which holds its name",
                 rules[i].name.c_str(), i, rules[j].name.c_str(), j);
    }
  }
}

// What every stored rule satisfies: a name without spaces, typed slots, and items that refer
// only to slots the rule has.
inline void fuzz_check_rule(const Rule& rule) {
  FUZZ_CHECK(!rule.name.empty() && rule.name.find(' ') == std::string::npos, "rule name [%s]",
             rule.name.c_str());
  for (const VariableSlot& s : rule.slots) FUZZ_CHECK(s.type != 0, "slot of type 0");
  const int32_t slots = static_cast<int32_t>(rule.slots.size());
  for (const PromptItem& p : rule.prompts) {
    FUZZ_CHECK(!p.text.empty(), "empty prompt item in rule [%s]", rule.name.c_str());
    FUZZ_CHECK(p.depends_on >= -1 && p.depends_on < slots, "item [%s] depends on slot %d of %d",
               p.text.c_str(), p.depends_on, slots);
    FUZZ_CHECK((p.depends_on == -1) == (p.alternative == 0), "item [%s]: depends_on %d, alternative %d",
               p.text.c_str(), p.depends_on, p.alternative);
    const bool recording = p.text.size() > 4 && p.text.ends_with(".wav");
    if (p.text[0] == '#' && p.depends_on == -1 && !recording) {
      const long n = std::strtol(p.text.c_str() + 1, nullptr, 10);
      FUZZ_CHECK(n >= 1 && n <= slots, "reference [%s] of a rule with %d slots", p.text.c_str(),
                 slots);
    }
  }
}

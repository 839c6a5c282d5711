// Run slots as flock'ed files and the sounds directory's usage.
#include "web/budget.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/platform.h"

namespace web {
namespace {

// Opens a lock file of the state directory (creating it) and tries its exclusive lock without
// waiting. The descriptor, or -1 (errno says why) when the file cannot be opened; *taken says
// whether the lock is held. The lock goes with the descriptor's close.
int try_lock_file(const std::string& path, bool* taken) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  *taken = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
  return fd;
}

}  // namespace

RunSlot::~RunSlot() {
  if (fd_ >= 0) close(fd_);
}

bool RunSlot::acquire(const std::string& state_dir, int max_runs, std::string* err) {
  err->clear();
  const int dir = open(state_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    *err = std::strerror(errno);
    return false;
  }
  for (int i = 0; i < max_runs && fd_ < 0; ++i) {
    const std::string name = "run-slot-" + std::to_string(i);
    const int fd =
        openat(dir, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st{};
    const char* fault = nullptr;
    if (fd < 0) {
      fault = std::strerror(errno);
    } else if (fstat(fd, &st) != 0) {
      fault = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
      fault = "not a regular file";
    } else if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      index_ = i;
      continue;
    } else if (errno != EWOULDBLOCK) {
      fault = std::strerror(errno);
    }
    if (fault && err->empty()) *err = name + ": " + fault;
    if (fd >= 0) close(fd);
  }
  close(dir);
  return fd_ >= 0;
}

bool sounds_usage(const std::string& dir, SoundsUsage* out, std::string* err) {
  DIR* d = opendir(dir.c_str());
  if (!d) {
    *err = dir + ": " + std::strerror(errno);
    return false;
  }
  SoundsUsage u;
  const int dfd = dirfd(d);
  while (dirent* e = readdir(d)) {
    const size_t n = std::strlen(e->d_name);
    if (n < 9 || std::strncmp(e->d_name, "sound", 5) != 0 ||
        std::strcmp(e->d_name + n - 4, ".wav") != 0) {
      continue;
    }
    struct stat st{};
    if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    ++u.files;
    u.bytes += st.st_size;
  }
  closedir(d);
  *out = u;
  return true;
}

namespace {

// The record of a sounds directory's usage: "FILES BYTES\n", its time that of the count.
std::string usage_record(const std::string& state_dir, const std::string& dir) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a of the directory text
  for (unsigned char c : dir) h = (h ^ c) * 0x100000001b3ull;
  char name[40];
  std::snprintf(name, sizeof name, "/sounds-usage-%016llx", static_cast<unsigned long long>(h));
  return state_dir + name;
}

// Reads a record; *age is how long ago it was counted.
bool read_usage_record(const std::string& path, SoundsUsage* out, int64_t* age) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  char text[64];
  ssize_t n = -1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return false;
  text[n] = '\0';
  long long files = 0, bytes = 0;
  if (std::sscanf(text, "%lld %lld", &files, &bytes) != 2 || files < 0 || bytes < 0) return false;
  out->files = files;
  out->bytes = bytes;
  *age = static_cast<int64_t>(std::time(nullptr)) - static_cast<int64_t>(st.st_mtime);
  return true;
}

}  // namespace

bool recount_sounds_usage(const std::string& state_dir, const std::string& dir, int interval,
                          SoundsUsage* out, std::string* err) {
  if (!sounds_usage(dir, out, err)) return false;
  if (interval > 0 && !state_dir.empty()) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%lld %lld\n",
                                static_cast<long long>(out->files),
                                static_cast<long long>(out->bytes));
    // A record that cannot be written only means the next request counts again.
    (void)plat_write_file_atomic(usage_record(state_dir, dir), text, static_cast<size_t>(n));
  }
  return true;
}

bool recent_sounds_usage(const std::string& state_dir, const std::string& dir, int interval,
                         SoundsUsage* out, std::string* err) {
  if (interval <= 0 || state_dir.empty()) return sounds_usage(dir, out, err);
  const std::string record = usage_record(state_dir, dir);
  SoundsUsage kept;
  int64_t age = 0;
  const bool have = read_usage_record(record, &kept, &age);
  if (have && age >= 0 && age < interval) {
    *out = kept;
    return true;
  }
  // One process counts; the others go on with the record they found, if any.
  bool counting = false;
  const int lock = try_lock_file(record + ".lock", &counting);
  if (lock >= 0 && !counting && have) {
    close(lock);
    *out = kept;
    return true;
  }
  const bool ok = recount_sounds_usage(state_dir, dir, interval, out, err);
  if (lock >= 0) close(lock);  // releases the lock
  return ok;
}

bool sounds_have_room(const SoundsUsage& u, int64_t max_files, int64_t max_mb) {
  return u.files < max_files && u.bytes < max_mb * 1024 * 1024;
}

}  // namespace web

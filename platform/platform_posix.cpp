// POSIX implementation of the platform layer.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/platform.h"
#include "platform/text.h"

void plat_add_separator(std::string* dir) {
  if (!dir->empty() && !plat_is_sep(dir->back())) dir->push_back(PATH_SEP);
}

std::string plat_native_path(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

static PlatFile open_with(const std::string& path, int flags) {
  PlatFile f;
  std::string native = plat_native_path(path);
  do {
    f.fd = ::open(native.c_str(), flags | O_CLOEXEC, 0644);
  } while (f.fd < 0 && errno == EINTR);
  return f;
}

PlatFile plat_open_read(const std::string& path) { return open_with(path, O_RDONLY); }
PlatFile plat_open_write(const std::string& path) {
  return open_with(path, O_WRONLY | O_CREAT | O_TRUNC);
}
PlatFile plat_open_append(const std::string& path) {
  return open_with(path, O_WRONLY | O_CREAT | O_APPEND);
}

long plat_read(PlatFile f, void* buf, size_t n) {
  ssize_t r;
  do {
    r = ::read(f.fd, buf, n);
  } while (r < 0 && errno == EINTR);
  return static_cast<long>(r);
}

bool plat_write_all(PlatFile f, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(f.fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool plat_close(PlatFile* f) {
  if (f->fd < 0) return true;
  int r = ::close(f->fd);
  f->fd = -1;
  return r == 0;
}

bool plat_file_size(const std::string& path, int64_t* size) {
  struct stat st;
  if (::stat(plat_native_path(path).c_str(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) return false;
  *size = static_cast<int64_t>(st.st_size);
  return true;
}

bool plat_read_file(const std::string& path, std::string* out) {
  PlatFile f = plat_open_read(path);
  if (!f.is_open()) return false;
  out->clear();
  struct stat st;
  if (::fstat(f.fd, &st) == 0 && st.st_size > 0) out->reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  bool ok = true;
  for (;;) {
    long r = plat_read(f, buf, sizeof buf);
    if (r < 0) {
      ok = false;
      break;
    }
    if (r == 0) break;
    out->append(buf, static_cast<size_t>(r));
  }
  plat_close(&f);
  return ok;
}

bool plat_delete(const std::string& path) {
  // unlink, not remove: a directory is never deleted, even an empty one.
  return ::unlink(plat_native_path(path).c_str()) == 0;
}

bool plat_rename(const std::string& from, const std::string& to) {
  return ::rename(plat_native_path(from).c_str(), plat_native_path(to).c_str()) == 0;
}

bool plat_is_directory(const std::string& path) {
  struct stat st;
  return ::stat(plat_native_path(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool plat_write_file_atomic(const std::string& path, const void* data, size_t n) {
  static unsigned counter = 0;
  char suffix[64];
  // A short name beside the target, whatever the target's length; housekeeping clears one
  // left behind by a crash.
  std::snprintf(suffix, sizeof suffix, ".quorva-tmp-%ld-%u", static_cast<long>(::getpid()),
                counter++);
  size_t slash = path.find_last_of("/\\");
  std::string tmp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + suffix;
  PlatFile f = plat_open_write(tmp);
  if (!f.is_open()) return false;
  bool ok = plat_write_all(f, data, n);
  ok = plat_close(&f) && ok;
  if (ok) ok = plat_rename(tmp, path);
  if (!ok) plat_delete(tmp);
  return ok;
}

bool plat_write_text_file_atomic(const std::string& path, const std::string& text) {
  return plat_write_file_atomic(path, text.data(), text.size());
}

namespace {

// A pattern sorted once per listing into the forms the system uses, so that "*" costs nothing
// and "*.wav" one comparison of the name's tail; anything else goes to the general matcher.
class ListPattern {
 public:
  explicit ListPattern(const char* pattern) : pattern_(pattern) {
    const char* p = pattern;
    while (*p == '*') ++p;
    if (p == pattern) return;  // no leading "*": general
    if (*p == '\0') {
      kind_ = Kind::kAll;
      return;
    }
    for (const char* q = p; *q; ++q) {
      if (*q == '*' || *q == '?') return;
    }
    kind_ = Kind::kSuffix;
    suffix_ = p;
    suffix_len_ = std::strlen(p);
  }

  bool matches(const char* name, size_t len) const {
    switch (kind_) {
      case Kind::kAll:
        return true;
      case Kind::kSuffix: {
        if (len < suffix_len_) return false;
        const char* tail = name + (len - suffix_len_);
        for (size_t i = 0; i < suffix_len_; ++i) {
          if (text_lower(tail[i]) != text_lower(suffix_[i])) return false;
        }
        return true;
      }
      case Kind::kGeneral:
        break;
    }
    return plat_wildcard_match(pattern_, name);
  }

 private:
  enum class Kind { kGeneral, kAll, kSuffix };
  Kind kind_ = Kind::kGeneral;
  const char* pattern_;
  const char* suffix_ = nullptr;
  size_t suffix_len_ = 0;
};

// The last write time of one entry, not following a final symbolic link; false when the entry
// is gone (another process deleted it since the listing named it).
bool entry_mtime(int dfd, const char* name, int64_t* mtime) {
#if defined(__linux__) && defined(STATX_MTIME)
  // statx asks for the one field needed; kernels (or sandboxes) without it fall back once.
  static std::atomic<bool> statx_missing{false};
  if (!statx_missing.load(std::memory_order_relaxed)) {
    struct statx stx;
    if (::statx(dfd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MTIME, &stx) == 0) {
      if (stx.stx_mask & STATX_MTIME) {
        *mtime = static_cast<int64_t>(stx.stx_mtime.tv_sec);
        return true;
      }
      // A file system that cannot say: ask the classic way below.
    } else if (errno == ENOSYS || errno == EPERM) {
      statx_missing.store(true, std::memory_order_relaxed);
    } else {
      return false;
    }
  }
#endif
  struct stat st;
  if (::fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  *mtime = static_cast<int64_t>(st.st_mtime);
  return true;
}

#if defined(__linux__)
// One getdents64 call fills this many bytes of entries (several hundred to a few thousand
// names), so a directory of 50,000 files is read in a few dozen system calls.
constexpr size_t PLAT_DIR_BUFFER_BYTES = 256 * 1024;

// The fixed head of a kernel directory record; the NUL-terminated name follows it.
struct DirentHead {
  uint64_t ino;
  int64_t off;
  uint16_t reclen;
  uint8_t type;
};
constexpr size_t DIRENT_NAME_OFFSET = offsetof(DirentHead, type) + 1;
#endif

}  // namespace

bool plat_list_dir(const std::string& dir, const char* pattern, PlatDirFn fn, void* ctx) {
  std::string native = plat_native_path(dir);
  if (native.empty()) native = ".";
  const ListPattern match(pattern);
#if defined(__linux__)
  int dfd;
  do {
    dfd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (dfd < 0 && errno == EINTR);
  if (dfd < 0) return false;
  // One buffer per listing; the names are handed out from it, never copied.
  std::unique_ptr<char[]> buf(new char[PLAT_DIR_BUFFER_BYTES]);
  for (;;) {
    ssize_t n = ::getdents64(dfd, buf.get(), PLAT_DIR_BUFFER_BYTES);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end, or a read error: what was listed so far stands
    for (ssize_t pos = 0; pos < n;) {
      char* rec = buf.get() + pos;
      uint16_t reclen;
      std::memcpy(&reclen, rec + offsetof(DirentHead, reclen), sizeof reclen);
      pos += reclen;
      const char* name = rec + DIRENT_NAME_OFFSET;
      if (!match.matches(name, std::strlen(name))) continue;
      int64_t mtime;
      if (!entry_mtime(dfd, name, &mtime)) continue;  // vanished
      fn(name, mtime, ctx);
    }
  }
  ::close(dfd);
  return true;
#else
  DIR* d = ::opendir(native.c_str());
  if (!d) return false;
  int dfd = ::dirfd(d);
  while (struct dirent* e = ::readdir(d)) {
    if (!match.matches(e->d_name, std::strlen(e->d_name))) continue;
    int64_t mtime;
    if (!entry_mtime(dfd, e->d_name, &mtime)) continue;  // vanished
    fn(e->d_name, mtime, ctx);
  }
  ::closedir(d);
  return true;
#endif
}

static int64_t g_fake_now = 0;

int64_t plat_now() {
  if (g_fake_now != 0) return g_fake_now;
  return static_cast<int64_t>(::time(nullptr));
}

void plat_set_fake_now(int64_t epoch) { g_fake_now = epoch; }

LocalTime plat_local_time(int64_t epoch) {
  time_t t = static_cast<time_t>(epoch);
  struct tm tm;
  LocalTime lt;
  if (::localtime_r(&t, &tm) == nullptr) return lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  lt.weekday = tm.tm_wday;
  return lt;
}

void plat_console_write(const char* text, size_t n) { std::fwrite(text, 1, n, stdout); }
void plat_console_flush() { std::fflush(stdout); }

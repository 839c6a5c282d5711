// POSIX implementation of the platform layer.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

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
  std::snprintf(suffix, sizeof suffix, ".tmp%ld.%u", static_cast<long>(::getpid()), counter++);
  std::string tmp = path + suffix;
  PlatFile f = plat_open_write(tmp);
  if (!f.is_open()) return false;
  bool ok = plat_write_all(f, data, n);
  ok = plat_close(&f) && ok;
  if (ok) ok = plat_rename(tmp, path);
  if (!ok) plat_delete(tmp);
  return ok;
}

bool plat_wildcard_match(const char* pattern, const char* name) {
  // Iterative matcher with one backtrack point for the last "*": linear in practice.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    char p = *pattern;
    if (p == '*') {
      star = pattern++;
      resume = name;
      continue;
    }
    if (p != '\0' && (p == '?' || text_lower(p) == text_lower(*name))) {
      ++pattern;
      ++name;
      continue;
    }
    if (star) {
      pattern = star + 1;
      name = ++resume;
      continue;
    }
    return false;
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

bool plat_list_dir(const std::string& dir, const char* pattern, PlatDirFn fn, void* ctx) {
  std::string native = plat_native_path(dir);
  if (native.empty()) native = ".";
  DIR* d = ::opendir(native.c_str());
  if (!d) return false;
  int dfd = ::dirfd(d);
  while (struct dirent* e = ::readdir(d)) {
    if (!plat_wildcard_match(pattern, e->d_name)) continue;
    struct stat st;
    if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // vanished
    fn(e->d_name, static_cast<int64_t>(st.st_mtime), ctx);
  }
  ::closedir(d);
  return true;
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

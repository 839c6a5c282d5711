// POSIX implementation of the platform layer.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_common.h"
#include "platform/text.h"

std::string plat_native_path(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

namespace {


void set_reason(std::string* err, int errnum) {
  if (err) *err = std::strerror(errnum);
}

// Open flags are retried on EINTR; the descriptor never leaks into child processes.
int open_retry(int dfd, const char* path, int flags) {
  int fd;
  do {
    fd = ::openat(dfd, path, flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Takes a flock of fd (op LOCK_SH or LOCK_EX), waiting at most wait_ms for it: 0 when taken,
// otherwise the errno (EWOULDBLOCK: still held elsewhere when the time ran out; another one:
// the file system has no locks). The looks start 50 us apart and grow to 1 ms, so a lock held
// for microseconds costs little and one held for long costs a look a millisecond. Each pause
// is cut by a share that differs from process to process: waiters that began together do not
// look together, where one would take the lock and the rest sleep a whole pause with the lock
// free; a queue of them is then drained as fast as each holds it, not a pause per waiter.
int flock_within(int fd, int op, int wait_ms) {
  constexpr long kFirstPauseUs = 50;
  constexpr long kLongestPauseUs = 1000;
  struct timespec start;
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  long pause_us = kFirstPauseUs;
  // A cheap sequence of its own for each process and wait (xorshift from the pid and the time).
  uint32_t spread =
      ((static_cast<uint32_t>(::getpid()) * 2654435761u) ^ static_cast<uint32_t>(start.tv_nsec)) |
      1u;
  for (;;) {
    if (::flock(fd, op | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return errno;
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const long waited_us =
        (now.tv_sec - start.tv_sec) * 1000000L + (now.tv_nsec - start.tv_nsec) / 1000;
    const long left_us = static_cast<long>(wait_ms) * 1000 - waited_us;
    if (left_us <= 0) return EWOULDBLOCK;
    spread ^= spread << 13;
    spread ^= spread >> 17;
    spread ^= spread << 5;
    const long jittered =
        pause_us / 2 + static_cast<long>(spread % static_cast<uint32_t>(pause_us / 2 + 1));
    const long us = jittered < left_us ? jittered : left_us;
    struct timespec pause = {us / 1000000, (us % 1000000) * 1000};
    ::nanosleep(&pause, nullptr);
    if (pause_us < kLongestPauseUs) pause_us = std::min(pause_us * 2, kLongestPauseUs);
  }
}

// Appenders to one file take turns (an exclusive flock around each write and each look at the
// tail): an append that crosses a page boundary grows the file one page at a time, and another
// run looking at the last byte meanwhile would take it for a cut line. A turn is waited for at
// most PLAT_APPEND_TURN_WAIT_MS (another process holding the lock must not stall the run), and
// where the file system has no flock the write goes ahead all the same.
class AppendTurn {
 public:
  explicit AppendTurn(PlatFile f) : fd_(f.append ? f.fd : -1) {
    if (fd_ >= 0 && flock_within(fd_, LOCK_EX, PLAT_APPEND_TURN_WAIT_MS) != 0) fd_ = -1;
  }
  ~AppendTurn() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  }
  AppendTurn(const AppendTurn&) = delete;
  AppendTurn& operator=(const AppendTurn&) = delete;

 private:
  int fd_;
};

PlatFile open_with(const std::string& path, int flags, std::string* err) {
  PlatFile f;
  // Most paths hold no "\\": those are opened as they are, without a copy.
  const bool native = path.find('\\') == std::string::npos;
  f.fd = open_retry(AT_FDCWD, native ? path.c_str() : plat_native_path(path).c_str(), flags);
  if (f.fd < 0) set_reason(err, errno);
  return f;
}

// The directory part of a path ("" when it has none) and its last component.
void split_path(const std::string& native, std::string* dir, std::string* name) {
  const size_t slash = native.find_last_of('/');
  if (slash == std::string::npos) {
    dir->clear();
    *name = native;
  } else {
    *dir = native.substr(0, slash + 1);
    *name = native.substr(slash + 1);
  }
}

int open_dir(const std::string& native_dir, std::string* err) {
  const int dfd = open_retry(AT_FDCWD, native_dir.empty() ? "." : native_dir.c_str(),
                             O_RDONLY | O_DIRECTORY);
  if (dfd < 0) set_reason(err, errno);
  return dfd;
}

int flock_retry(int fd, int op) {
  int r;
  do {
    r = ::flock(fd, op);
  } while (r < 0 && errno == EINTR);
  return r;
}

// Writes all the pieces to fd, as many a call as one vectored write takes, going on after a
// short write inside the piece where it stopped.
bool write_all_fd(int fd, const PlatBytes* parts, size_t count, std::string* err) {
  constexpr size_t BATCH = 1024;
  const size_t batch = std::min<size_t>(BATCH, IOV_MAX);
  struct iovec v[BATCH];
  size_t i = 0;    // the first piece not yet written whole
  size_t off = 0;  // bytes of it already written
  while (i < count) {
    size_t k = 0;
    for (size_t j = i; j < count && k < batch; ++j) {
      const size_t skip = j == i ? off : 0;
      if (parts[j].n > skip) {
        v[k++] = iovec{const_cast<char*>(static_cast<const char*>(parts[j].data)) + skip,
                       parts[j].n - skip};
      }
    }
    if (k == 0) return true;  // only empty pieces are left
    const ssize_t w = ::writev(fd, v, static_cast<int>(k));
    if (w < 0) {
      if (errno == EINTR) continue;
      set_reason(err, errno);
      return false;
    }
    if (w == 0) {
      set_reason(err, EIO);
      return false;
    }
    size_t done = static_cast<size_t>(w);
    while (i < count && done >= parts[i].n - off) {
      done -= parts[i].n - off;
      ++i;
      off = 0;
    }
    off += done;
  }
  return true;
}

// Keeps *f open only when it is a regular file; otherwise closes it and says why (a FIFO, a
// device or a directory planted where a file of ours is read or appended to).
bool keep_if_regular(PlatFile* f, std::string* err, int64_t* size = nullptr) {
  struct stat st;
  if (::fstat(f->fd, &st) != 0) {
    set_reason(err, errno);
  } else if (S_ISDIR(st.st_mode)) {
    set_reason(err, EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    if (err) *err = "Not a regular file";
  } else {
    if (size) *size = static_cast<int64_t>(st.st_size);
    return true;
  }
  ::close(f->fd);
  f->fd = -1;
  return false;
}

}  // namespace


PlatFile plat_open_read(const std::string& path, std::string* err) {
  return open_with(path, O_RDONLY, err);
}
PlatFile plat_open_read_regular(const std::string& path, std::string* err, int64_t* size) {
  PlatFile f = open_with(path, O_RDONLY | O_NONBLOCK, err);
  if (!f.is_open() || !keep_if_regular(&f, err, size)) return f;
#if !defined(__linux__)
  if (::fcntl(f.fd, F_SETFL, 0) != 0) {  // Linux ignores O_NONBLOCK on regular files
    set_reason(err, errno);
    ::close(f.fd);
    f.fd = -1;
  }
#endif
  return f;
}
PlatFile plat_open_append(const std::string& path, std::string* err) {
  // Opened for reading too, so plat_ends_inside_line can look at the last byte; a file that
  // may only be written is appended to all the same.
  constexpr int kFlags = O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK;
  PlatFile f = open_with(path, O_RDWR | kFlags, err);
  if (!f.is_open() && errno == EACCES) f = open_with(path, O_WRONLY | kFlags, err);
  if (f.is_open() && keep_if_regular(&f, err)) f.append = true;
  return f;
}

long plat_read(PlatFile f, void* buf, size_t n, std::string* err) {
  ssize_t r;
  do {
    r = ::read(f.fd, buf, n);
  } while (r < 0 && errno == EINTR);
  if (r < 0) set_reason(err, errno);
  return static_cast<long>(r);
}

bool plat_write_all(PlatFile f, const void* data, size_t n, std::string* err) {
  const PlatBytes part{data, n};
  return plat_write_pieces(f, &part, 1, err);
}

bool plat_write_pieces(PlatFile f, const PlatBytes* parts, size_t count, std::string* err) {
  AppendTurn turn(f);
  return write_all_fd(f.fd, parts, count, err);
}

bool plat_close(PlatFile* f, std::string* err) {
  if (f->fd < 0) return true;
  int r = ::close(f->fd);
  f->fd = -1;
  if (r != 0) set_reason(err, errno);
  return r == 0;
}

bool plat_ends_inside_line(PlatFile f) {
  AppendTurn turn(f);
  struct stat st;
  if (::fstat(f.fd, &st) != 0 || st.st_size <= 0) return false;
  char last = '\n';
  ssize_t r;
  do {
    r = ::pread(f.fd, &last, 1, st.st_size - 1);
  } while (r < 0 && errno == EINTR);
  return r == 1 && last != '\n';
}

bool plat_file_size(const std::string& path, int64_t* size, std::string* err) {
  struct stat st;
  if (::stat(plat_native_path(path).c_str(), &st) != 0) {
    set_reason(err, errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    set_reason(err, EISDIR);
    return false;
  }
  *size = static_cast<int64_t>(st.st_size);
  return true;
}

bool plat_open_file_size(PlatFile f, int64_t* size) {
  struct stat st;
  if (::fstat(f.fd, &st) != 0) return false;
  *size = static_cast<int64_t>(st.st_size);
  return true;
}

bool plat_delete(const std::string& path, std::string* err) {
  // unlink, not remove: a directory is never deleted, even an empty one.
  if (::unlink(plat_native_path(path).c_str()) == 0) return true;
  set_reason(err, errno);
  return false;
}

// Through the lock's descriptor (as plat_listed_mtime): the name is one entry of that
// directory, whatever bytes it holds.
bool plat_delete_listed(const PlatDirLock& lock, const std::string& dir, const char* name,
                        std::string* err) {
  (void)dir;
  if (::unlinkat(lock.fd, name, 0) == 0) return true;
  set_reason(err, errno);
  return false;
}

bool plat_is_directory(const std::string& path) {
  struct stat st;
  return ::stat(plat_native_path(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool plat_file_mtime(const std::string& path, int64_t* mtime, std::string* err, bool* absent) {
  struct stat st;
  if (absent) *absent = false;
  if (::lstat(plat_native_path(path).c_str(), &st) != 0) {
    if (absent) *absent = errno == ENOENT;
    set_reason(err, errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    if (err) *err = "Not a regular file";
    return false;
  }
  *mtime = static_cast<int64_t>(st.st_mtime);
  return true;
}

bool plat_touch(const std::string& path, int64_t epoch, std::string* err) {
  const std::string native = plat_native_path(path);
  const int fd = open_retry(AT_FDCWD, native.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    // A link (ELOOP) or a FIFO without a reader (ENXIO) is named for what it is.
    const int e = errno;
    struct stat st;
    if (::lstat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      if (err) *err = "Not a regular file";
    } else {
      set_reason(err, e);
    }
    return false;
  }
  PlatFile f;
  f.fd = fd;
  if (!keep_if_regular(&f, err)) return false;  // a FIFO with a reader, a device
  const struct timespec times[2] = {{static_cast<time_t>(epoch), 0},
                                    {static_cast<time_t>(epoch), 0}};
  const bool ok = ::futimens(fd, times) == 0;
  if (!ok) set_reason(err, errno);
  ::close(fd);
  return ok;
}

bool plat_write_text_file_atomic(const std::string& path, const std::string& text,
                                 std::string* err) {
  return plat_write_file_atomic(path, text.data(), text.size(), err);
}

bool plat_write_file_atomic(const std::string& path, const PlatBytes* parts, size_t count,
                            std::string* err, PlatWriteStep* step, PlatWriteFaults* faults) {
  PlatWriteStep unused;
  if (!step) step = &unused;
  *step = PlatWriteStep::kCreate;
  std::string dir, name;
  split_path(plat_native_path(path), &dir, &name);
  if (name.empty()) {
    set_reason(err, EISDIR);
    return false;
  }
  // Everything happens relative to the directory's descriptor, which also carries its lock.
  const int dfd = open_dir(dir, err);
  if (dfd < 0) return false;
  std::string tmp;
  int fd = -1;
  for (int i = 0; i < PLAT_TEMP_TRIES && fd < 0; ++i) {
    tmp = plat_temp_name(name, faults);
    fd = open_retry(dfd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    set_reason(err, errno);
    ::close(dfd);
    return false;
  }
  *step = PlatWriteStep::kWrite;
  bool ok = write_all_fd(fd, parts, count, err);
  int closed = ::close(fd) == 0 ? 0 : errno;
  if (faults != nullptr && faults->temp_close_error != 0) {
    closed = faults->temp_close_error;
    faults->temp_close_error = 0;
  }
  if (closed != 0 && ok) {
    set_reason(err, closed);
    ok = false;
  }
  if (ok) {
    *step = PlatWriteStep::kRename;
    // A file system without locks (some network mounts) gives another error than EWOULDBLOCK:
    // the rename then goes ahead unlocked, as purges there go ahead unlocked too.
    const int wait_ms =
        faults != nullptr ? faults->rename_lock_wait_ms : PLAT_RENAME_LOCK_WAIT_MS;
    const int lock_error = flock_within(dfd, LOCK_SH, wait_ms);
    if (lock_error == EWOULDBLOCK) {
      if (err) *err = plat_locked_reason(wait_ms);
      ok = false;
    } else if (::renameat(dfd, tmp.c_str(), dfd, name.c_str()) != 0) {
      set_reason(err, errno);
      ok = false;
    }
    if (lock_error == 0) flock_retry(dfd, LOCK_UN);
  }
  if (!ok) ::unlinkat(dfd, tmp.c_str(), 0);
  ::close(dfd);
  return ok;
}

PlatLock plat_lock_dir(const std::string& dir, bool exclusive, int wait_ms, PlatDirLock* lock,
                       std::string* err) {
  plat_unlock_dir(lock);
  const int dfd = open_dir(plat_native_path(dir), err);
  if (dfd < 0) return PlatLock::kFailed;
  if (flock_within(dfd, exclusive ? LOCK_EX : LOCK_SH, wait_ms) == EWOULDBLOCK) {
    ::close(dfd);
    return PlatLock::kBusy;
  }
  // Any other failure is a file system without locks (EBADF, ENOLCK, EOPNOTSUPP from some
  // network mounts): the directory is there and usable, so the caller goes on as it would
  // without locks at all.
  lock->fd = dfd;
  return PlatLock::kTaken;
}

PlatLock plat_lock_file(PlatFile f, bool exclusive, int wait_ms, std::string* err) {
  const int e = flock_within(f.fd, exclusive ? LOCK_EX : LOCK_SH, wait_ms);
  if (e == 0) return PlatLock::kTaken;
  if (e == EWOULDBLOCK) return PlatLock::kBusy;
  set_reason(err, e);
  return PlatLock::kFailed;
}

void plat_unlock_dir(PlatDirLock* lock) {
  if (lock->fd < 0) return;
  // Closing the descriptor releases the lock.
  ::close(lock->fd);
  lock->fd = -1;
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
// One getdents64 call fills this many bytes of entries (a hundred names or more). The buffer is on
// the stack: a heap block this size would be mapped and unmapped on every listing, and only
// the pages the kernel fills are ever touched.
constexpr size_t PLAT_DIR_BUFFER_BYTES = 8 * 1024;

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

// The same look a listing takes at each entry, through the lock's descriptor.
bool plat_listed_mtime(const PlatDirLock& lock, const std::string& dir, const char* name,
                       int64_t* mtime) {
  (void)dir;
  return entry_mtime(lock.fd, name, mtime);
}

#if defined(__linux__)
namespace {

// Lists an open directory from where its descriptor stands (a fresh one: its start). A read
// that fails part way ends the listing with its reason: the entries handed out so far stand.
bool list_fd(int dfd, const ListPattern& match, PlatDirFn fn, void* ctx, std::string* err) {
  // One buffer per listing; the names are handed out from it, never copied.
  alignas(8) char buf[PLAT_DIR_BUFFER_BYTES];
  for (;;) {
    ssize_t n = ::getdents64(dfd, buf, PLAT_DIR_BUFFER_BYTES);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      set_reason(err, errno);
      return false;
    }
    if (n == 0) return true;
    for (ssize_t pos = 0; pos < n;) {
      char* rec = buf + pos;
      uint16_t reclen;
      std::memcpy(&reclen, rec + offsetof(DirentHead, reclen), sizeof reclen);
      pos += reclen;
      const char* name = rec + DIRENT_NAME_OFFSET;
      if (plat_is_dot_entry(name) || !match.matches(name, std::strlen(name))) continue;
      int64_t mtime;
      if (!entry_mtime(dfd, name, &mtime)) continue;  // vanished
      fn(name, mtime, ctx);
    }
  }
}

}  // namespace
#endif

bool plat_list_locked_dir(const PlatDirLock& lock, const std::string& dir, const char* pattern,
                          PlatDirFn fn, void* ctx, std::string* err) {
#if defined(__linux__)
  if (lock.held() && ::lseek(lock.fd, 0, SEEK_SET) == 0) {
    return list_fd(lock.fd, ListPattern(pattern), fn, ctx, err);
  }
#else
  (void)lock;
#endif
  return plat_list_dir(dir, pattern, fn, ctx, err);
}

bool plat_list_dir(const std::string& dir, const char* pattern, PlatDirFn fn, void* ctx,
                   std::string* err) {
  std::string native = plat_native_path(dir);
  if (native.empty()) native = ".";
  const ListPattern match(pattern);
#if defined(__linux__)
  const int dfd = open_dir(native, err);
  if (dfd < 0) return false;
  const bool listed = list_fd(dfd, match, fn, ctx, err);
  ::close(dfd);
  return listed;
#else
  DIR* d = ::opendir(native.c_str());
  if (!d) {
    set_reason(err, errno);
    return false;
  }
  int dfd = ::dirfd(d);
  for (;;) {
    // readdir says a read error only in errno: the end leaves it as it was.
    errno = 0;
    struct dirent* e = ::readdir(d);
    if (!e) break;
    if (plat_is_dot_entry(e->d_name)) continue;
    if (!match.matches(e->d_name, std::strlen(e->d_name))) continue;
    int64_t mtime;
    if (!entry_mtime(dfd, e->d_name, &mtime)) continue;  // vanished
    fn(e->d_name, mtime, ctx);
  }
  const int failed = errno;
  ::closedir(d);
  if (failed != 0) set_reason(err, failed);
  return failed == 0;
#endif
}

bool plat_local_tm(int64_t epoch, std::tm* out) {
  const time_t t = static_cast<time_t>(epoch);
  return ::localtime_r(&t, out) != nullptr;
}

int plat_inherited_write_fd(const char* value, std::string* why) {
  constexpr size_t kMostDigits = 9;  // below INT_MAX whatever the digits
  const size_t n = value ? std::strlen(value) : 0;
  bool digits = n > 0 && n <= kMostDigits;
  for (size_t i = 0; digits && i < n; ++i) digits = value[i] >= '0' && value[i] <= '9';
  if (!digits) {
    if (why) *why = "not a descriptor number";
    return -1;
  }
  const int fd = static_cast<int>(std::strtol(value, nullptr, 10));
  if (fd <= STDERR_FILENO) {
    if (why) *why = "a standard descriptor";
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) {
    set_reason(why, errno);
    return -1;
  }
  const int access = flags & O_ACCMODE;
  if (access != O_WRONLY && access != O_RDWR) {
    if (why) *why = "not open for writing";
    return -1;
  }
  // The run's own, not a program's it may start.
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

bool plat_fd_write_all(int fd, const char* data, size_t n, std::string* err) {
  const PlatBytes part{data, n};
  return write_all_fd(fd, &part, 1, err);
}

void plat_init_process() {
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

namespace {

// In the detached process: /dev/null as the standard streams, nothing else open. False when
// /dev/null cannot be had (the streams would stay the caller's pipes).
bool detach_descriptors() {
  const int null = open_retry(AT_FDCWD, "/dev/null", O_RDWR);
  if (null < 0) return false;
  for (int fd = 0; fd < 3; ++fd) {
    if (::dup2(null, fd) < 0) return false;
  }
  if (::close_range(3, ~0U, 0) != 0) {
    // Kernels before close_range: every descriptor up to the limit.
    const long max = ::sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < (max > 0 ? max : 1024); ++fd) ::close(static_cast<int>(fd));
  }
  return true;
}

}  // namespace

PlatDetached plat_detach() {
  // The caller's console lines so far are its own, not the detached process's.
  plat_console_flush();
  const pid_t middle = ::fork();
  if (middle < 0) return PlatDetached::kInline;
  if (middle == 0) {
    // The middle process starts the session and the worker in it, and ends at once; its exit
    // status says whether the worker was started.
    if (::setsid() < 0) ::_exit(1);
    const pid_t worker = ::fork();
    if (worker < 0) ::_exit(1);
    if (worker > 0) ::_exit(0);
    if (!detach_descriptors()) ::_exit(1);
    return PlatDetached::kChild;
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0) {
    if (errno != EINTR) return PlatDetached::kInline;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? PlatDetached::kParent
                                                       : PlatDetached::kInline;
}

void plat_end_detached() { std::_Exit(0); }

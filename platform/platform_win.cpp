// Windows implementation of the platform layer, on the Win32 file API and the C runtime:
// files opened with share modes that let concurrent runs read the same files and append whole
// lines to one log, the directory listing of FindFirstFileA (the file system's own wildcard
// matching, letter case ignored, "*" matching names that begin with a dot), DeleteFileA (which
// refuses directories), MoveFileExA for atomic replacement, named mutexes for the directory
// locks, and the C runtime's clock, time zone and console. Paths are used as the Win32 ANSI
// functions take them, with their limit of MAX_PATH characters.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/platform.h"
#include "platform/platform_common.h"

namespace {

// File times count 100 ns steps from 1601-01-01; the Unix epoch is this many steps later.
constexpr uint64_t WIN_EPOCH_OFFSET_TICKS = 116444736000000000ull;
constexpr uint64_t WIN_TICKS_PER_SECOND = 10000000ull;
// One ReadFile or WriteFile call moves at most this many bytes.
constexpr DWORD WIN_IO_PIECE = 1u << 30;
// Appenders take turns through an exclusive lock of one byte far beyond any file's end (at
// 2^63 - 2): no data is ever there, so the lock stops only other appenders, never a reader.
constexpr DWORD WIN_APPEND_LOCK_OFFSET_HIGH = 0x7FFFFFFFu;
constexpr DWORD WIN_APPEND_LOCK_OFFSET_LOW = 0xFFFFFFFEu;
// Text written to a text-mode file is translated in a buffer of this size on the stack; a
// longer text (never a log line) is translated on the heap.
constexpr size_t WIN_TEXT_STACK_BYTES = 12 * 1024;
// Directory locks are named mutexes "quorva-dir-" + a hash of the directory's full path, in
// the session's namespace (every worker of a web server runs in the same session).
constexpr const char* WIN_DIR_LOCK_PREFIX = "quorva-dir-";

// The system's message for an error code, without its final line end.
void set_reason(std::string* err, DWORD code) {
  if (!err) return;
  char text[512];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, text, sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) --n;
  if (n == 0) n = static_cast<DWORD>(std::snprintf(text, sizeof text, "Windows error %lu",
                                                   static_cast<unsigned long>(code)));
  err->assign(text, n);
}
void set_last_reason(std::string* err) { set_reason(err, GetLastError()); }

HANDLE handle_of(PlatFile f) { return static_cast<HANDLE>(f.handle); }

PlatFile open_with(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                   DWORD flags, std::string* err) {
  PlatFile f;
  HANDLE h = CreateFileA(plat_native_path(path).c_str(), access, share, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    set_reason(err, code);
    SetLastError(code);  // for callers that try another way
    return f;
  }
  f.handle = h;
  return f;
}

int64_t epoch_seconds(const FILETIME& ft) {
  const uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  if (ticks < WIN_EPOCH_OFFSET_TICKS) {
    return -static_cast<int64_t>((WIN_EPOCH_OFFSET_TICKS - ticks + WIN_TICKS_PER_SECOND - 1) /
                                 WIN_TICKS_PER_SECOND);
  }
  return static_cast<int64_t>((ticks - WIN_EPOCH_OFFSET_TICKS) / WIN_TICKS_PER_SECOND);
}

FILETIME file_time(int64_t epoch) {
  const uint64_t ticks = static_cast<uint64_t>(epoch) * WIN_TICKS_PER_SECOND + WIN_EPOCH_OFFSET_TICKS;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(ticks);
  ft.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return ft;
}

bool write_pieces(HANDLE h, const char* p, size_t n, std::string* err) {
  while (n > 0) {
    const DWORD piece = n > WIN_IO_PIECE ? WIN_IO_PIECE : static_cast<DWORD>(n);
    DWORD written = 0;
    if (!WriteFile(h, p, piece, &written, nullptr)) {
      set_last_reason(err);
      return false;
    }
    if (written == 0) {
      set_reason(err, ERROR_WRITE_FAULT);
      return false;
    }
    p += written;
    n -= written;
  }
  return true;
}

// The appenders' turn: an exclusive lock of the byte far beyond the end (false when the file
// system has no locks; the append then goes ahead alone).
bool lock_appenders(HANDLE h, OVERLAPPED* at) {
  *at = OVERLAPPED{};
  at->Offset = WIN_APPEND_LOCK_OFFSET_LOW;
  at->OffsetHigh = WIN_APPEND_LOCK_OFFSET_HIGH;
  return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, at) != 0;
}

// The system puts every write of an append handle at the end of the file. On a local disk of
// Windows that alone keeps concurrent writes whole; on a network share, and under Wine, the
// end is read and written in two steps, so appenders also take turns through a lock.
bool write_raw(PlatFile f, const char* p, size_t n, std::string* err) {
  if (!f.append) return write_pieces(handle_of(f), p, n, err);
  OVERLAPPED at;
  const bool locked = lock_appenders(handle_of(f), &at);
  const bool ok = write_pieces(handle_of(f), p, n, err);
  if (locked) UnlockFileEx(handle_of(f), 0, 1, 0, &at);
  return ok;
}

// Copies n bytes to out with each line feed stored as CR LF, as the C runtime's text mode
// stores it; out has room for n bytes and one more per line feed. Returns the bytes stored.
size_t store_crlf(const char* p, size_t n, char* out) {
  size_t len = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == '\n') out[len++] = '\r';
    out[len++] = p[i];
  }
  return len;
}

// Renames a file (native paths), replacing the target atomically.
bool rename_replacing(const std::string& from, const std::string& to, std::string* err) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  set_last_reason(err);
  return false;
}

bool is_regular_file(HANDLE h, std::string* err) {
  FILE_ATTRIBUTE_TAG_INFO info;
  if (GetFileType(h) != FILE_TYPE_DISK ||
      !GetFileInformationByHandleEx(h, FileAttributeTagInfo, &info, sizeof info)) {
    if (err) *err = "Not a regular file";
    return false;
  }
  if (info.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (err) *err = "Not a regular file";
    return false;
  }
  return true;
}

// The name of a directory's lock: its full path, letter case folded (names of one directory
// differ only in case on Windows) and without a final separator, hashed (FNV-1a).
std::string dir_lock_name(const std::string& dir) {
  std::string native = plat_native_path(dir.empty() ? "." : dir);
  char full[MAX_PATH * 4];
  const DWORD n = GetFullPathNameA(native.c_str(), sizeof full, full, nullptr);
  if (n > 0 && n < sizeof full) native.assign(full, n);
  while (native.size() > 3 && plat_is_sep(native.back())) native.pop_back();
  uint64_t h = 1469598103934665603ull;
  for (char c : native) {
    const unsigned char u = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    h = (h ^ u) * 1099511628211ull;
  }
  char name[64];
  std::snprintf(name, sizeof name, "%s%016llx", WIN_DIR_LOCK_PREFIX,
                static_cast<unsigned long long>(h));
  return name;
}

}  // namespace

std::string plat_native_path(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

// Readers share reading and writing, as the C runtime's fopen does: a run can read a file that
// another run is writing, and nobody deletes or renames a file that is open elsewhere.
PlatFile plat_open_read(const std::string& path, std::string* err) {
  return open_with(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0, err);
}

PlatFile plat_open_read_regular(const std::string& path, std::string* err, int64_t* size) {
  PlatFile f = plat_open_read(path, err);
  if (f.is_open() && !is_regular_file(handle_of(f), err)) {
    CloseHandle(handle_of(f));
    return PlatFile{};
  }
  if (f.is_open() && size && !plat_open_file_size(f, size)) *size = 0;
  return f;
}

// FILE_APPEND_DATA without FILE_WRITE_DATA: the system puts every write at the current end of
// the file, so the whole lines of concurrent runs never overwrite or split each other. Read
// access serves plat_ends_inside_line and the appenders' lock; a file that may only be
// appended to is opened without it. A link (reparse point) at the path is opened as itself,
// and refused.
PlatFile plat_open_append(const std::string& path, std::string* err) {
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
  PlatFile f = open_with(path, GENERIC_READ | FILE_APPEND_DATA, kShare, OPEN_ALWAYS,
                         FILE_FLAG_OPEN_REPARSE_POINT, err);
  if (!f.is_open() && GetLastError() == ERROR_ACCESS_DENIED) {
    f = open_with(path, FILE_APPEND_DATA | SYNCHRONIZE, kShare, OPEN_ALWAYS,
                  FILE_FLAG_OPEN_REPARSE_POINT, err);
  }
  if (!f.is_open()) return f;
  if (!is_regular_file(handle_of(f), err)) {
    CloseHandle(handle_of(f));
    return PlatFile{};
  }
  f.text = true;
  f.append = true;
  return f;
}

long plat_read(PlatFile f, void* buf, size_t n, std::string* err) {
  const DWORD want = n > WIN_IO_PIECE ? WIN_IO_PIECE : static_cast<DWORD>(n);
  DWORD got = 0;
  if (!ReadFile(handle_of(f), buf, want, &got, nullptr)) {
    const DWORD code = GetLastError();
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
    set_reason(err, code);
    return -1;
  }
  return static_cast<long>(got);
}

bool plat_write_all(PlatFile f, const void* data, size_t n, std::string* err) {
  const char* p = static_cast<const char*>(data);
  if (!f.text) return write_raw(f, p, n, err);
  // Text mode: LF becomes CR LF, and the translated text goes out in one write.
  const size_t lines = static_cast<size_t>(std::count(p, p + n, '\n'));
  if (lines == 0) return write_raw(f, p, n, err);
  char stack[WIN_TEXT_STACK_BYTES];
  std::string heap;
  char* out = stack;
  if (n + lines > sizeof stack) {
    heap.resize(n + lines);
    out = heap.data();
  }
  return write_raw(f, out, store_crlf(p, n, out), err);
}

bool plat_write_pieces(PlatFile f, const PlatBytes* parts, size_t count, std::string* err) {
  for (size_t i = 0; i < count; ++i) {
    if (!plat_write_all(f, parts[i].data, parts[i].n, err)) return false;
  }
  return true;
}

bool plat_close(PlatFile* f, std::string* err) {
  if (!f->is_open()) return true;
  const bool ok = CloseHandle(handle_of(*f)) != 0;
  if (!ok) set_last_reason(err);
  *f = PlatFile{};
  return ok;
}

// Looked at in the appenders' turn, so no other run's line is half written meanwhile: a tail
// without its line feed is one that an earlier writer left unfinished.
bool plat_ends_inside_line(PlatFile f) {
  OVERLAPPED turn;
  const bool locked = lock_appenders(handle_of(f), &turn);
  bool inside = false;
  LARGE_INTEGER size;
  if (GetFileSizeEx(handle_of(f), &size) && size.QuadPart > 0) {
    OVERLAPPED at = {};
    const uint64_t last_at = static_cast<uint64_t>(size.QuadPart - 1);
    at.Offset = static_cast<DWORD>(last_at);
    at.OffsetHigh = static_cast<DWORD>(last_at >> 32);
    char last = '\n';
    DWORD got = 0;
    inside = ReadFile(handle_of(f), &last, 1, &got, &at) && got == 1 && last != '\n';
  }
  if (locked) UnlockFileEx(handle_of(f), 0, 1, 0, &turn);
  return inside;
}

bool plat_file_size(const std::string& path, int64_t* size, std::string* err) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(plat_native_path(path).c_str(), GetFileExInfoStandard, &data)) {
    set_last_reason(err);
    return false;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    set_reason(err, ERROR_DIRECTORY);
    return false;
  }
  *size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) |
                               data.nFileSizeLow);
  return true;
}

bool plat_open_file_size(PlatFile f, int64_t* size) {
  LARGE_INTEGER li;
  if (!GetFileSizeEx(handle_of(f), &li)) return false;
  *size = static_cast<int64_t>(li.QuadPart);
  return true;
}

bool plat_delete(const std::string& path, std::string* err) {
  if (DeleteFileA(plat_native_path(path).c_str())) return true;
  set_last_reason(err);
  return false;
}

bool plat_delete_listed(const PlatDirLock& lock, const std::string& dir, const char* name,
                        std::string* err) {
  (void)lock;  // a named mutex: nothing to delete through
  return plat_delete(dir + name, err);
}

bool plat_listed_mtime(const PlatDirLock& lock, const std::string& dir, const char* name,
                       int64_t* mtime) {
  (void)lock;  // a named mutex: nothing to look through
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(plat_native_path(dir + name).c_str(), GetFileExInfoStandard, &data)) {
    return false;
  }
  *mtime = epoch_seconds(data.ftLastWriteTime);
  return true;
}

bool plat_is_directory(const std::string& path) {
  const DWORD attr = GetFileAttributesA(plat_native_path(path).c_str());
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool plat_file_mtime(const std::string& path, int64_t* mtime, std::string* err, bool* absent) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (absent) *absent = false;
  if (!GetFileAttributesExA(plat_native_path(path).c_str(), GetFileExInfoStandard, &data)) {
    const DWORD code = GetLastError();
    if (absent) *absent = code == ERROR_FILE_NOT_FOUND;
    set_reason(err, code);
    return false;
  }
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (err) *err = "Not a regular file";
    return false;
  }
  *mtime = epoch_seconds(data.ftLastWriteTime);
  return true;
}

bool plat_touch(const std::string& path, int64_t epoch, std::string* err) {
  PlatFile f = open_with(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, err);
  if (!f.is_open()) return false;
  if (!is_regular_file(handle_of(f), err)) {
    plat_close(&f);
    return false;
  }
  const FILETIME ft = file_time(epoch);
  const bool ok = SetFileTime(handle_of(f), nullptr, &ft, &ft) != 0;
  if (!ok) set_last_reason(err);
  plat_close(&f);
  return ok;
}

bool plat_write_text_file_atomic(const std::string& path, const std::string& text,
                                 std::string* err) {
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  std::string stored(text.size() + lines, '\0');
  store_crlf(text.data(), text.size(), stored.data());
  return plat_write_file_atomic(path, stored.data(), stored.size(), err);
}

bool plat_write_file_atomic(const std::string& path, const PlatBytes* parts, size_t count,
                            std::string* err, PlatWriteStep* step, PlatWriteFaults* faults) {
  PlatWriteStep unused;
  if (!step) step = &unused;
  *step = PlatWriteStep::kCreate;
  const std::string native = plat_native_path(path);
  const size_t slash = native.find_last_of("\\:");
  const std::string dir = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  const std::string name = native.substr(dir.size());
  if (name.empty()) {
    set_reason(err, ERROR_DIRECTORY);
    return false;
  }
  std::string tmp;
  PlatFile f;
  for (int i = 0; i < PLAT_TEMP_TRIES && !f.is_open(); ++i) {
    tmp = dir + plat_temp_name(name, faults);
    // Created exclusively and shared with no one until it is in place.
    f = open_with(tmp, GENERIC_WRITE | DELETE, 0, CREATE_NEW, 0, err);
    if (!f.is_open() && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!f.is_open()) return false;
  *step = PlatWriteStep::kWrite;
  bool ok = plat_write_pieces(f, parts, count, err);
  ok = plat_close(&f, ok ? err : nullptr) && ok;
  if (ok) {
    *step = PlatWriteStep::kRename;
    // A lock that cannot be had (no mutex for the process) does not stop the rename, as on a
    // POSIX file system without locks.
    PlatDirLock lock;
    const int wait_ms =
        faults != nullptr ? faults->rename_lock_wait_ms : PLAT_RENAME_LOCK_WAIT_MS;
    if (plat_lock_dir(dir, /*exclusive=*/false, wait_ms, &lock, nullptr) == PlatLock::kBusy) {
      if (err) *err = plat_locked_reason(wait_ms);
      ok = false;
    } else {
      ok = rename_replacing(tmp, native, err);
    }
    plat_unlock_dir(&lock);
  }
  if (!ok) DeleteFileA(tmp.c_str());
  return ok;
}

// A named mutex of the directory's full path stands for the lock, which Windows cannot put on
// a directory; shared requests take it exclusively too. A mutex left by a run that died is
// taken over (WAIT_ABANDONED), as a lock is released when its holder dies.
PlatLock plat_lock_dir(const std::string& dir, bool exclusive, int wait_ms, PlatDirLock* lock,
                       std::string* err) {
  (void)exclusive;
  plat_unlock_dir(lock);
  const std::string native = plat_native_path(dir.empty() ? "." : dir);
  const DWORD attr = GetFileAttributesA(native.c_str());
  if (attr == INVALID_FILE_ATTRIBUTES) {
    set_last_reason(err);
    return PlatLock::kFailed;
  }
  if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) {
    set_reason(err, ERROR_DIRECTORY);
    return PlatLock::kFailed;
  }
  HANDLE m = CreateMutexA(nullptr, FALSE, dir_lock_name(native).c_str());
  if (!m) {
    set_last_reason(err);
    return PlatLock::kFailed;
  }
  const DWORD r = WaitForSingleObject(m, static_cast<DWORD>(wait_ms > 0 ? wait_ms : 0));
  if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
    lock->handle = m;
    return PlatLock::kTaken;
  }
  const DWORD code = GetLastError();
  CloseHandle(m);
  if (r == WAIT_TIMEOUT) return PlatLock::kBusy;
  set_reason(err, code);
  return PlatLock::kFailed;
}

PlatLock plat_lock_file(PlatFile f, bool exclusive, int wait_ms, std::string* err) {
  const DWORD flags = (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0) | LOCKFILE_FAIL_IMMEDIATELY;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    OVERLAPPED whole{};
    if (LockFileEx(static_cast<HANDLE>(f.handle), flags, 0, MAXDWORD, MAXDWORD, &whole)) {
      return PlatLock::kTaken;
    }
    const DWORD code = GetLastError();
    if (code != ERROR_LOCK_VIOLATION) {
      set_reason(err, code);
      return PlatLock::kFailed;
    }
    if (GetTickCount64() - start >= static_cast<ULONGLONG>(wait_ms > 0 ? wait_ms : 0)) {
      return PlatLock::kBusy;
    }
    Sleep(1);
  }
}

void plat_unlock_dir(PlatDirLock* lock) {
  if (!lock->held()) return;
  ReleaseMutex(static_cast<HANDLE>(lock->handle));
  CloseHandle(static_cast<HANDLE>(lock->handle));
  lock->handle = nullptr;
}

// The file system matches the pattern itself, with its own rules: letter case is ignored, "*"
// takes names that begin with a dot ("." and ".." are left out). The times
// come with the listing (the entry's own, a link's and not its target's), so an entry deleted
// by another run after the listing named it is still reported, with the time it had.
bool plat_list_dir(const std::string& dir, const char* pattern, PlatDirFn fn, void* ctx,
                   std::string* err) {
  std::string spec = plat_native_path(dir);
  plat_add_separator(&spec);
  spec += pattern;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileExA(spec.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                              FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) {
    // An existing directory without a matching entry is an empty listing.
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return true;
    set_reason(err, code);
    return false;
  }
  do {
    if (plat_is_dot_entry(data.cFileName)) continue;
    fn(data.cFileName, epoch_seconds(data.ftLastWriteTime), ctx);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  return true;
}

// The lock is a mutex, not the directory: the listing opens the directory itself.
bool plat_list_locked_dir(const PlatDirLock&, const std::string& dir, const char* pattern,
                          PlatDirFn fn, void* ctx, std::string* err) {
  return plat_list_dir(dir, pattern, fn, ctx, err);
}

// The C runtime's local time: its time zone comes from the TZ variable when set, otherwise
// from the system's time zone setting.
bool plat_local_tm(int64_t epoch, std::tm* out) {
  const time_t t = static_cast<time_t>(epoch);
  return localtime_s(out, &t) == 0;
}

// A full disk or a closed console pipe is a failed write on Windows, never a signal. A process
// started per request on a server must never wait on a dialog box: the system reports its
// critical errors (a drive not ready, a crash) to the process instead of showing them.
int plat_inherited_write_fd(const char*, std::string* why) {
  if (why) *why = "not available on Windows";
  return -1;
}

bool plat_fd_write_all(int, const char*, size_t, std::string* err) {
  if (err) *err = "not available on Windows";
  return false;
}

void plat_init_process() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

// Windows has no fork: the work stays with the caller.
PlatDetached plat_detach() { return PlatDetached::kInline; }

void plat_end_detached() { std::_Exit(0); }

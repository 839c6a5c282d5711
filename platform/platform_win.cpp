// Windows implementation of the platform layer, on the Win32 file API and the C runtime:
// files opened with share modes that let concurrent runs read the same files and append whole
// lines to one log, the directory listing of FindFirstFileA (the file system's own wildcard
// matching, letter case ignored, "*" matching names that begin with a dot), DeleteFileA (which
// refuses directories), MoveFileExA for atomic replacement, and the C runtime's clock, time
// zone and console. Paths are used as the Win32 ANSI functions take them, with their limit of
// MAX_PATH characters.
#include <windows.h>

#include <cstdio>
#include <ctime>
#include <random>

#include "platform/platform.h"

namespace {

// File times count 100 ns steps from 1601-01-01; the Unix epoch is this many steps later.
constexpr uint64_t WIN_EPOCH_OFFSET_TICKS = 116444736000000000ull;
constexpr uint64_t WIN_TICKS_PER_SECOND = 10000000ull;
// One WriteFile call moves at most this many bytes; larger writes are issued in pieces.
constexpr DWORD WIN_WRITE_PIECE = 1u << 30;
// Appenders take turns through an exclusive lock of one byte far beyond any file's end (at
// 2^63 - 2): no data is ever there, so the lock stops only other appenders, never a reader.
constexpr DWORD WIN_APPEND_LOCK_OFFSET_HIGH = 0x7FFFFFFFu;
constexpr DWORD WIN_APPEND_LOCK_OFFSET_LOW = 0xFFFFFFFEu;
// Text written to a text-mode file is translated in a buffer of this size on the stack; a
// longer text (never a log line) is translated on the heap.
constexpr size_t WIN_TEXT_STACK_BYTES = 12 * 1024;

HANDLE handle_of(PlatFile f) { return static_cast<HANDLE>(f.handle); }

PlatFile open_with(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                   bool append_text) {
  PlatFile f;
  HANDLE h = CreateFileA(plat_native_path(path).c_str(), access, share, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return f;
  f.handle = h;
  f.text = append_text;
  f.append = append_text;
  return f;
}

bool write_pieces(HANDLE h, const char* p, size_t n) {
  while (n > 0) {
    const DWORD piece = n > WIN_WRITE_PIECE ? WIN_WRITE_PIECE : static_cast<DWORD>(n);
    DWORD written = 0;
    if (!WriteFile(h, p, piece, &written, nullptr) || written == 0) return false;
    p += written;
    n -= written;
  }
  return true;
}

// The system puts every write of an append handle at the end of the file. On a local disk of
// Windows that alone keeps concurrent writes whole; on a network share, and under Wine, the
// end is read and written in two steps, so appenders also take turns through a lock.
bool write_raw(PlatFile f, const char* p, size_t n) {
  if (!f.append) return write_pieces(handle_of(f), p, n);
  OVERLAPPED at = {};
  at.Offset = WIN_APPEND_LOCK_OFFSET_LOW;
  at.OffsetHigh = WIN_APPEND_LOCK_OFFSET_HIGH;
  const bool locked = LockFileEx(handle_of(f), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
  const bool ok = write_pieces(handle_of(f), p, n);
  if (locked) UnlockFileEx(handle_of(f), 0, 1, 0, &at);
  return ok;
}

int64_t epoch_seconds(const FILETIME& ft) {
  const uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  if (ticks < WIN_EPOCH_OFFSET_TICKS) {
    return -static_cast<int64_t>((WIN_EPOCH_OFFSET_TICKS - ticks + WIN_TICKS_PER_SECOND - 1) /
                                 WIN_TICKS_PER_SECOND);
  }
  return static_cast<int64_t>((ticks - WIN_EPOCH_OFFSET_TICKS) / WIN_TICKS_PER_SECOND);
}

}  // namespace

void plat_add_separator(std::string* dir) {
  if (!dir->empty() && !plat_is_sep(dir->back())) dir->push_back(PATH_SEP);
}

std::string plat_native_path(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

// Readers share reading and writing, as the C runtime's fopen does: a run can read a file that
// another run is writing, and nobody deletes or renames a file that is open elsewhere.
PlatFile plat_open_read(const std::string& path) {
  return open_with(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, false);
}

PlatFile plat_open_write(const std::string& path) {
  return open_with(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, false);
}

// FILE_APPEND_DATA without FILE_WRITE_DATA: the system puts every write at the current end of
// the file, so the whole lines of concurrent runs never overwrite or split each other (read
// access only serves the appenders' lock).
PlatFile plat_open_append(const std::string& path) {
  return open_with(path, GENERIC_READ | FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                   OPEN_ALWAYS, true);
}

long plat_read(PlatFile f, void* buf, size_t n) {
  const DWORD want = n > WIN_WRITE_PIECE ? WIN_WRITE_PIECE : static_cast<DWORD>(n);
  DWORD got = 0;
  if (!ReadFile(handle_of(f), buf, want, &got, nullptr)) {
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }
  return static_cast<long>(got);
}

bool plat_write_all(PlatFile f, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  if (!f.text) return write_raw(f, p, n);
  // Text mode: LF becomes CR LF, and the translated text goes out in one write.
  size_t lines = 0;
  for (size_t i = 0; i < n; ++i) lines += p[i] == '\n';
  if (lines == 0) return write_raw(f, p, n);
  char stack[WIN_TEXT_STACK_BYTES];
  std::string heap;
  char* out = stack;
  if (n + lines > sizeof stack) {
    heap.resize(n + lines);
    out = heap.data();
  }
  size_t len = 0;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == '\n') out[len++] = '\r';
    out[len++] = p[i];
  }
  return write_raw(f, out, len);
}

bool plat_close(PlatFile* f) {
  if (!f->is_open()) return true;
  const BOOL ok = CloseHandle(handle_of(*f));
  *f = PlatFile{};
  return ok != 0;
}

bool plat_file_size(const std::string& path, int64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(plat_native_path(path).c_str(), GetFileExInfoStandard, &data)) {
    return false;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  *size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) |
                               data.nFileSizeLow);
  return true;
}

// Raw bytes: the readers of the configuration and the language files take CR LF line ends as
// well as LF, and a scrambled language line may hold any byte, Ctrl-Z included, which the C
// runtime's text mode would take for the end of the file.
bool plat_read_file(const std::string& path, std::string* out) {
  PlatFile f = plat_open_read(path);
  if (!f.is_open()) return false;
  out->clear();
  LARGE_INTEGER size;
  if (GetFileSizeEx(handle_of(f), &size) && size.QuadPart > 0) {
    out->reserve(static_cast<size_t>(size.QuadPart));
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    const long r = plat_read(f, buf, sizeof buf);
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
  return DeleteFileA(plat_native_path(path).c_str()) != 0;
}

bool plat_rename(const std::string& from, const std::string& to) {
  return MoveFileExA(plat_native_path(from).c_str(), plat_native_path(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING) != 0;
}

bool plat_is_directory(const std::string& path) {
  const DWORD attr = GetFileAttributesA(plat_native_path(path).c_str());
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY);
}

bool plat_write_file_atomic(const std::string& path, const void* data, size_t n) {
  // A short random name beside the target, whatever the target's length; housekeeping clears
  // one left behind by a crash.
  std::random_device rd;
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".quorva-tmp-%08x%08x", static_cast<unsigned>(rd()),
                static_cast<unsigned>(rd()));
  size_t slash = path.find_last_of("/\\");
  std::string tmp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + suffix;
  PlatFile f = open_with(tmp, GENERIC_WRITE, 0, CREATE_NEW, false);
  if (!f.is_open()) return false;
  bool ok = plat_write_all(f, data, n);
  ok = plat_close(&f) && ok;
  if (ok) ok = plat_rename(tmp, path);
  if (!ok) plat_delete(tmp);
  return ok;
}

bool plat_write_text_file_atomic(const std::string& path, const std::string& text) {
  std::string stored;
  stored.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') stored.push_back('\r');
    stored.push_back(c);
  }
  return plat_write_file_atomic(path, stored.data(), stored.size());
}

// The file system matches the pattern itself, with its own rules: letter case is ignored, "*"
// takes names that begin with a dot, and "." and ".." are listed where they match. The times
// come with the listing (the entry's own, a link's and not its target's), so an entry deleted
// by another run after the listing named it is still reported, with the time it had.
bool plat_list_dir(const std::string& dir, const char* pattern, PlatDirFn fn, void* ctx) {
  std::string spec = plat_native_path(dir);
  plat_add_separator(&spec);
  spec += pattern;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileExA(spec.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                              FIND_FIRST_EX_LARGE_FETCH);
  if (h == INVALID_HANDLE_VALUE) {
    // An existing directory without a matching entry is an empty listing.
    return GetLastError() == ERROR_FILE_NOT_FOUND;
  }
  do {
    fn(data.cFileName, epoch_seconds(data.ftLastWriteTime), ctx);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  return true;
}

static int64_t g_fake_now = 0;

int64_t plat_now() {
  if (g_fake_now != 0) return g_fake_now;
  return static_cast<int64_t>(std::time(nullptr));
}

void plat_set_fake_now(int64_t epoch) { g_fake_now = epoch; }

// The C runtime's local time: its time zone comes from the TZ variable when set, otherwise
// from the system's time zone setting.
LocalTime plat_local_time(int64_t epoch) {
  const time_t t = static_cast<time_t>(epoch);
  struct tm tm;
  LocalTime lt;
  if (localtime_s(&tm, &t) != 0) return lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  lt.weekday = tm.tm_wday;
  return lt;
}

// Standard output in the C runtime's text mode: each line feed reaches the console, pipe or
// file as CR LF.
void plat_console_write(const char* text, size_t n) { std::fwrite(text, 1, n, stdout); }
void plat_console_flush() { std::fflush(stdout); }

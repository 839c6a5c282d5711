// What the operating system layer provides to the rest of the system: files, directory
// listing with times, the clock and the console. Every other subsystem touches the OS only
// through these functions, so a port replaces platform_posix.cpp and nothing else
// (platform_win.cpp is the Windows one).
//
// Paths: the system joins paths with PATH_SEP ("/" on POSIX, "\" on Windows). On POSIX a "\"
// anywhere in a path is taken as a separator too and mapped to "/" when the file system is
// touched, so configurations written with Windows separators keep working; on Windows "/" is
// accepted as a separator as the OS itself accepts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#if defined(_WIN32)
constexpr char PATH_SEP = '\\';
#else
constexpr char PATH_SEP = '/';
#endif

// True when c separates path components ("/" or "\").
inline bool plat_is_sep(char c) { return c == '/' || c == '\\'; }

// Appends PATH_SEP to a non-empty directory text that does not already end with a separator.
void plat_add_separator(std::string* dir);

// The path as the file system sees it: every "\" replaced by "/" (on Windows every "/" by "\").
std::string plat_native_path(const std::string& path);

// ---- Files. A handle is a small value; -1 (on Windows a null handle) is "not open".
struct PlatFile {
#if defined(_WIN32)
  void* handle = nullptr;
  bool text = false;    // each line feed written is stored as CR LF
  bool append = false;  // each write lands whole at the end, one appender at a time
  bool is_open() const { return handle != nullptr; }
#else
  int fd = -1;
  bool is_open() const { return fd >= 0; }
#endif
};

PlatFile plat_open_read(const std::string& path);
// Creates or truncates.
PlatFile plat_open_write(const std::string& path);
// Creates if needed; every write lands at the end of the file (O_APPEND), so concurrent
// appenders never overwrite each other and one write is never split by another's. The file is
// a text file (the log): on Windows each line feed is stored as CR LF, in the same one write.
PlatFile plat_open_append(const std::string& path);
// Reads up to n bytes; returns the count, 0 at end of file, -1 on error.
long plat_read(PlatFile f, void* buf, size_t n);
// Writes all n bytes, retrying short writes; false on any failure (disk full, EFBIG ...).
bool plat_write_all(PlatFile f, const void* data, size_t n);
// Closes the handle; false when the close reported a failure (delayed write errors).
bool plat_close(PlatFile* f);

// Size of a regular file; false when it cannot be obtained.
bool plat_file_size(const std::string& path, int64_t* size);
// Reads a whole file into *out; false when it cannot be opened or read.
bool plat_read_file(const std::string& path, std::string* out);
// Deletes a file (never a directory, even an empty one); false on failure.
bool plat_delete(const std::string& path);
// Renames a file, replacing the target atomically.
bool plat_rename(const std::string& from, const std::string& to);
bool plat_is_directory(const std::string& path);

// Writes data to path atomically: a temporary file in the same directory, then a rename, so
// readers never see a partial file and a failed write leaves nothing behind.
bool plat_write_file_atomic(const std::string& path, const void* data, size_t n);
// The same for a text file (the result pages): on Windows each line feed is stored as CR LF,
// as the C runtime's text mode stores it.
bool plat_write_text_file_atomic(const std::string& path, const std::string& text);

// ---- Directory listing.
// Case-insensitive wildcard match ("*" any run, "?" one character), as the target platform's
// file-name patterns behave. "*" matches every name, those beginning with a dot included.
bool plat_wildcard_match(const char* pattern, const char* name);

// Calls fn(name, last_write_epoch_seconds, ctx) for every entry of dir whose name matches the
// pattern, "." and ".." included when they match. Returns false when the directory cannot be
// opened. The name pointer is valid only during the call. An entry that vanishes before its
// time can be read (another process deleted it) is left out; the time is that of the entry
// itself, a symbolic link's own and not its target's.
using PlatDirFn = void (*)(const char* name, int64_t mtime, void* ctx);
bool plat_list_dir(const std::string& dir, const char* pattern, PlatDirFn fn, void* ctx);

// ---- Clock.
struct LocalTime {
  int year = 0;     // e.g. 2004
  int month = 0;    // 1..12
  int day = 0;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;  // 0 = Sunday
};

// Seconds since the epoch.
int64_t plat_now();
// Local calendar breakdown of an epoch time.
LocalTime plat_local_time(int64_t epoch);
// Tests fix "now": a non-zero value replaces the real clock; 0 restores it.
void plat_set_fake_now(int64_t epoch);

// ---- Console (standard output).
void plat_console_write(const char* text, size_t n);
void plat_console_flush();

// What the operating system layer provides to the rest of the system: files, directory
// listing with times, the clock and the console. Every other subsystem touches the OS only
// through these functions, so a port replaces platform_posix.cpp and nothing else
// (platform_win.cpp is the Windows one).
//
// Paths: the system joins paths with PATH_SEP ("/" on POSIX, "\" on Windows). On POSIX a "\"
// anywhere in a path is taken as a separator too and mapped to "/" when the file system is
// touched, so configurations written with Windows separators keep working; on Windows "/" is
// accepted as a separator, as the OS itself accepts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// ---- Reasons. Every operation that can fail takes an optional err: on failure, when err is
// not null, *err receives the operating system's reason (its strerror text, such as "No space
// left on device"; on Windows the system's message for the error code), so the caller can log
// it beside its own message.

// ---- Files. A handle is a small value; -1 (on Windows a null handle) is "not open".
struct PlatFile {
#if defined(_WIN32)
  void* handle = nullptr;
  bool text = false;    // each line feed written is stored as CR LF
  bool append = false;  // each write lands whole at the end, one appender at a time
  bool is_open() const { return handle != nullptr; }
#else
  int fd = -1;
  bool append = false;  // each write lands whole at the end, one appender at a time
  bool is_open() const { return fd >= 0; }
#endif
};

PlatFile plat_open_read(const std::string& path, std::string* err = nullptr);
// Opens a regular file for reading without ever waiting (a FIFO planted at the path is not
// waited on); anything else, a FIFO, a device, a socket or a directory, is refused
// ("Not a regular file", "Is a directory"). *size, when given, is the file's size at the open.
PlatFile plat_open_read_regular(const std::string& path, std::string* err = nullptr,
                                int64_t* size = nullptr);
// Creates if needed; every write lands at the end of the file (O_APPEND), so concurrent
// appenders never overwrite each other and one write is never split by another's. A symbolic
// link at the path is not followed, the open never waits (a FIFO planted there), and anything
// but a regular file is refused. The file is a text file (the log): on Windows each line feed
// is stored as CR LF, within the same one write.
PlatFile plat_open_append(const std::string& path, std::string* err = nullptr);
// Reads up to n bytes; returns the count, 0 at end of file, -1 on error.
long plat_read(PlatFile f, void* buf, size_t n, std::string* err = nullptr);
// Writes all n bytes, retrying short writes; false on any failure (disk full, EFBIG ...).
bool plat_write_all(PlatFile f, const void* data, size_t n, std::string* err = nullptr);
// Closes the handle; false when the close reported a failure (delayed write errors).
bool plat_close(PlatFile* f, std::string* err = nullptr);
// True when the open file is not empty and its last byte is not a line feed (a line that an
// earlier writer left unfinished). Appenders take turns, so another's write in progress is
// never taken for an unfinished line.
bool plat_ends_inside_line(PlatFile f);

// Size of a regular file; false when it cannot be obtained.
bool plat_file_size(const std::string& path, int64_t* size, std::string* err = nullptr);
// Reads a file into *out, at most max_bytes of it (the rest is left unread, and nothing beyond
// what was read is ever allocated); false when it cannot be opened or read.
bool plat_read_file(const std::string& path, std::string* out, std::string* err = nullptr,
                    size_t max_bytes = SIZE_MAX);
// The same from an open file whose size was size (0: not known) when opened; the file stays
// open.
bool plat_read_open_file(PlatFile f, int64_t size, std::string* out, size_t max_bytes,
                         std::string* err = nullptr);
// Reads the regular file at path whole into *out, refusing at once anything else (see
// plat_open_read_regular) and a file of more than max_bytes, judged by its size and again by
// the bytes that arrive, so that a file growing meanwhile is cut off ("File too large (more
// than 64 MiB)"). Memory follows what is read: never more than max_bytes + 1 bytes.
bool plat_read_regular_file(const std::string& path, size_t max_bytes, std::string* out,
                            std::string* err = nullptr);
// Bytes read whole from a file, for a reader that rewrites them in place: unlike a string's,
// the room made for a read is not cleared first.
class PlatReadBuffer {
 public:
  char* data() { return data_.get(); }
  size_t size() const { return size_; }
  // Keeps the first bytes up to the new size; bytes beyond the old size are not set.
  void resize(size_t n);
  void clear() {
    data_.reset();
    size_ = capacity_ = 0;
  }

 private:
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
bool plat_read_regular_file(const std::string& path, size_t max_bytes, PlatReadBuffer* out,
                            std::string* err = nullptr);
// The reason a file of more than max_bytes is refused with: "File too large (more than 64 MiB)".
std::string plat_too_large_reason(size_t max_bytes);
// Deletes a file (never a directory, even an empty one); false on failure.
bool plat_delete(const std::string& path, std::string* err = nullptr);
bool plat_is_directory(const std::string& path);
// The last write time of the regular file at path, never through a symbolic link; false when
// it is absent (the system's reason, and *absent set when given) or anything else stands there
// ("Not a regular file").
bool plat_file_mtime(const std::string& path, int64_t* mtime, std::string* err = nullptr,
                     bool* absent = nullptr);
// Sets the last write time of the regular file at path to epoch, creating it empty when
// absent; a symbolic link, a FIFO, a device or a directory there is refused without waiting
// ("Not a regular file", "Is a directory").
bool plat_touch(const std::string& path, int64_t epoch, std::string* err = nullptr);

// ---- Atomic writes.
// Temporary files of the atomic writer are named PLAT_TEMP_PREFIX, random hexadecimal digits
// and the target's extension (".wav" for a sound), so that a directory's age-based cleaning
// removes one left behind by a killed run as it removes old outputs.
constexpr const char* PLAT_TEMP_PREFIX = ".quorva-";

// One piece of the bytes of a file.
struct PlatBytes {
  const void* data;
  size_t n;
};

// Writes the pieces in order, as plat_write_all writes one: on POSIX in vectored writes (as many
// pieces a call as the system takes), so that bytes spread over memory are never gathered into
// one copy; Windows writes them one after another.
bool plat_write_pieces(PlatFile f, const PlatBytes* parts, size_t count,
                       std::string* err = nullptr);

// Writes the pieces, in order, as the whole content of path. The bytes go to a new file of a
// random name in the same directory (created exclusively, never through a link), which is
// closed with its result checked and renamed onto path while the directory's shared lock is
// held (see plat_lock_dir). Readers see the old file or the new one, never a partial one; an
// existing file at path is replaced, never written in place (its other hard links keep their
// bytes); a failure leaves nothing behind.
// The rename waits at most PLAT_RENAME_LOCK_WAIT_MS for the lock: a directory that stays locked
// longer (a purge of an enormous directory, or another account holding the lock) fails the
// write ("Directory locked by another process (waited 5 s)"), as a full disk would.
// On failure *step (when given) says which step failed.
constexpr int PLAT_RENAME_LOCK_WAIT_MS = 5000;
enum class PlatWriteStep { kCreate, kWrite, kRename };
// Faults a test hands the writer, for the failures it cannot otherwise bring about; the
// system's own writes pass none.
struct PlatWriteFaults {
  int rename_lock_wait_ms = PLAT_RENAME_LOCK_WAIT_MS;  // the rename's wait for the lock
  // The next temp_random_times temporary names are made from temp_random in place of a random
  // number, so a test can plant a file at the name the writer will try.
  uint64_t temp_random = 0;
  int temp_random_times = 0;
  int temp_close_error = 0;  // the temporary file's close reports this errno (after closing)
};
bool plat_write_file_atomic(const std::string& path, const PlatBytes* parts, size_t count,
                            std::string* err = nullptr, PlatWriteStep* step = nullptr,
                            PlatWriteFaults* faults = nullptr);
bool plat_write_file_atomic(const std::string& path, const void* data, size_t n,
                            std::string* err = nullptr);
// The same for a text file (the result pages): on Windows each line feed is stored as CR LF,
// as the C runtime's text mode stores it.
bool plat_write_text_file_atomic(const std::string& path, const std::string& text,
                                 std::string* err = nullptr);

// ---- Directory locks: an advisory lock on a directory's own descriptor, so no file is
// created for it. Writers hold it shared around the rename that puts a file in place; a purge
// holds it exclusive while it checks entries' ages and deletes them, so it never deletes a
// file that a writer has just renamed onto an old name. Windows locks no directory: there the
// lock is a named mutex of the directory's full path, held exclusively in both cases (writers
// then take turns around their renames, which take microseconds).
struct PlatDirLock {
#if defined(_WIN32)
  void* handle = nullptr;
  bool held() const { return handle != nullptr; }
#else
  int fd = -1;
  bool held() const { return fd >= 0; }
#endif
};
enum class PlatLock { kTaken, kBusy, kFailed };
// Takes the lock, shared or exclusive, waiting at most wait_ms for it: an exclusive lock held
// elsewhere (or a shared one, for an exclusive request) still held then gives kBusy, at once
// with wait_ms 0; kFailed means the directory cannot be opened (*err says why). On a file
// system that has no locks (some network mounts) the lock is kTaken in name only, and writers
// rename unlocked there too.
PlatLock plat_lock_dir(const std::string& dir, bool exclusive, int wait_ms, PlatDirLock* lock,
                       std::string* err = nullptr);
void plat_unlock_dir(PlatDirLock* lock);
// Takes an advisory lock on the whole of the open file f, shared or exclusive, waiting at most
// wait_ms for it as plat_lock_dir does (a lock held for microseconds is had within about as
// long). kBusy: still held elsewhere when the time ran out; kFailed: the file system has no such
// locks (*err says why). Closing the file releases it.
PlatLock plat_lock_file(PlatFile f, bool exclusive, int wait_ms, std::string* err = nullptr);

// ---- Directory listing.
// Case-insensitive wildcard match ("*" any run, "?" one character), as the target platform's
// file-name patterns behave. "*" matches every name, those beginning with a dot included.
bool plat_wildcard_match(const char* pattern, const char* name);

// True for the "." and ".." entries every directory lists.
inline bool plat_is_dot_entry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Calls fn(name, last_write_epoch_seconds, ctx) for every entry of dir whose name matches the
// pattern, "." and ".." left out (they are never anything to act on). Returns false with the
// system's reason when the directory cannot be opened, or when reading it fails part way (the
// entries handed out before then stand). The name pointer is valid only during the call. An
// entry that vanishes before its time can be read (another process deleted it) is left out;
// the time is that of the entry itself, a symbolic link's own and not its target's.
using PlatDirFn = void (*)(const char* name, int64_t mtime, void* ctx);
bool plat_list_dir(const std::string& dir, const char* pattern, PlatDirFn fn, void* ctx,
                   std::string* err = nullptr);
// The same listing of dir while its lock is held (plat_lock_dir on that same directory): on
// POSIX the lock's own descriptor is read, from its start, so the directory is not opened
// again.
bool plat_list_locked_dir(const PlatDirLock& lock, const std::string& dir, const char* pattern,
                          PlatDirFn fn, void* ctx, std::string* err = nullptr);
// Deletes the entry a listing of dir named (never a directory), while lock (dir's, taken) is
// held: on POSIX the name is taken as it is, a "\\" in it being part of the name and no
// separator, and it is deleted through the lock's descriptor (plat_list_locked_dir's own
// directory).
bool plat_delete_listed(const PlatDirLock& lock, const std::string& dir, const char* name,
                        std::string* err = nullptr);
// The last write time of the entry a listing of dir named, of whatever kind, never through a
// link, looked up as plat_delete_listed deletes it; false when it is gone.
bool plat_listed_mtime(const PlatDirLock& lock, const std::string& dir, const char* name,
                       int64_t* mtime);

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
// A clock as its users are handed it: plat_now, or a test's own.
using PlatClock = int64_t (*)();
// Local calendar breakdown of an epoch time.
LocalTime plat_local_time(int64_t epoch);

// ---- Console (standard output). A write that fails (the reader went away) is ignored.
void plat_console_write(const char* text, size_t n);
void plat_console_flush();

// ---- A descriptor the run's caller handed on, open for writing (the status channel).
// Takes the descriptor a variable's value names: decimal digits only, 3 or above (never the
// standard input, output or error), open and writable. Returns it, closed on exec from then on,
// or -1 with why set. On
// Windows no descriptor is handed on: always -1.
int plat_inherited_write_fd(const char* value, std::string* why);
// Writes all of data to the descriptor; false with the system's reason otherwise (a reader
// that went away gives EPIPE, never a signal: see plat_init_process).
bool plat_fd_write_all(int fd, const char* data, size_t n, std::string* err = nullptr);

// ---- Process.
// Called first by the entry: a file size limit (SIGXFSZ) or a console pipe closed by the caller
// (SIGPIPE) then makes the write fail with EFBIG or EPIPE instead of ending the process, so the
// run reports the failure and goes on.
void plat_init_process();

// How a caller goes on after plat_detach.
enum class PlatDetached {
  kParent,  // a detached process was started for the work: the caller leaves it to that one
  kChild,   // this is the detached process: do the work, then plat_end_detached
  kInline,  // no process was started (Windows, or the system refused one): do the work here
};
// Starts a process for work that the caller's own caller must not wait for. On POSIX it is a
// grandchild, so that no zombie is left whoever waits, in a session of its own, with /dev/null
// as standard input, output and error and every other descriptor closed: the caller's pipes
// reach their end when the caller exits, and no lock the caller inherited (a front end's run
// slot) lives on in it. The parent death signal is not inherited. Windows does the work inline.
PlatDetached plat_detach();
// Ends the detached process, without exit handlers (they belong to the caller).
[[noreturn]] void plat_end_detached();

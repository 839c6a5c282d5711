// The parts of the platform layer that are the same on every system: the separator rule, the
// clock, the calendar fields of a local time, the console, reading a
// file whole, the temporary names and the one-piece form of the atomic writer.
#include "platform/platform_common.h"

#if defined(__linux__)
#include <sys/random.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "platform/platform.h"

void plat_add_separator(std::string* dir) {
  if (!dir->empty() && !plat_is_sep(dir->back())) dir->push_back(PATH_SEP);
}

int64_t plat_now() { return static_cast<int64_t>(std::time(nullptr)); }

std::string plat_locked_reason(int wait_ms) {
  char text[96];
  std::snprintf(text, sizeof text, "Directory locked by another process (waited %g s)",
                wait_ms / 1000.0);
  return text;
}

LocalTime plat_local_time(int64_t epoch) {
  std::tm tm;
  LocalTime lt;
  if (!plat_local_tm(epoch, &tm)) return lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  lt.weekday = tm.tm_wday;
  return lt;
}

namespace {

// Reads up to this much of a file's size ahead when no limit is given; a larger (or sparse)
// file grows its buffer as its bytes actually arrive.
constexpr size_t PLAT_RESERVE_MAX = 64u << 20;
// Room of the first read of a file whose size is not known beforehand.
constexpr size_t PLAT_READ_FIRST_ROOM = 4096;
// A target extension longer than this is not carried over to the temporary name.
constexpr size_t PLAT_TEMP_EXT_MAX = 16;

uint64_t random_u64(PlatWriteFaults* faults) {
  if (faults != nullptr && faults->temp_random_times > 0) {
    --faults->temp_random_times;
    return faults->temp_random;
  }
#if defined(__linux__)
  uint64_t v = 0;
  if (::getrandom(&v, sizeof v, 0) == static_cast<ssize_t>(sizeof v)) return v;
#endif
  std::random_device rd;
  return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace

// Raw bytes on every system: the readers of the configuration and the language files take
// CR LF line ends as well as LF, and a scrambled language line may hold any byte, Ctrl-Z
// included, which the C runtime's text mode would take for the end of the file.
bool plat_read_file(const std::string& path, std::string* out, std::string* err,
                    size_t max_bytes) {
  PlatFile f = plat_open_read(path, err);
  if (!f.is_open()) return false;
  int64_t size = 0;
  if (!plat_open_file_size(f, &size)) size = 0;
  const bool ok = plat_read_open_file(f, size, out, max_bytes, err);
  plat_close(&f);
  return ok;
}

namespace {

template <typename Buffer>
bool read_open_file(PlatFile f, int64_t size, Buffer* out, size_t max_bytes, std::string* err) {
  // Read straight into the buffer: room for the size the file says it has and one byte more,
  // so that the end shows in the next read; a file that says nothing (a pipe, /proc) or grows
  // gets more room as it comes.
  size_t room = PLAT_READ_FIRST_ROOM;
  if (size > 0) room = std::min(static_cast<size_t>(size), PLAT_RESERVE_MAX) + 1;
  out->resize(std::min(room, max_bytes));
  size_t length = 0;
  bool ok = true;
  while (length < max_bytes) {
    if (length == out->size()) {
      out->resize(std::min(std::max(out->size() * 2, PLAT_READ_FIRST_ROOM), max_bytes));
    }
    long r = plat_read(f, out->data() + length, out->size() - length, err);
    if (r < 0) {
      ok = false;
      break;
    }
    if (r == 0) break;
    length += static_cast<size_t>(r);
  }
  out->resize(length);
  return ok;
}

}  // namespace

std::string plat_too_large_reason(size_t max_bytes) {
  char text[96];
  if (max_bytes % (size_t{1} << 20) == 0) {
    std::snprintf(text, sizeof text, "File too large (more than %zu MiB)", max_bytes >> 20);
  } else {
    std::snprintf(text, sizeof text, "File too large (more than %zu bytes)", max_bytes);
  }
  return text;
}

namespace {

// Gives back the memory of a read that failed.
void release(std::string* out) { std::string().swap(*out); }
void release(PlatReadBuffer* out) { out->clear(); }

template <typename Buffer>
bool read_regular_file(const std::string& path, size_t max_bytes, Buffer* out,
                       std::string* err) {
  int64_t size = 0;
  PlatFile f = plat_open_read_regular(path, err, &size);
  if (!f.is_open()) {
    out->clear();
    return false;
  }
  const size_t most = max_bytes == SIZE_MAX ? max_bytes : max_bytes + 1;
  bool ok = size >= 0 && static_cast<uint64_t>(size) <= max_bytes &&
            read_open_file(f, size, out, most, err);
  const bool too_large =
      ok ? out->size() > max_bytes : size > 0 && static_cast<uint64_t>(size) > max_bytes;
  plat_close(&f);
  if (too_large) {
    if (err) *err = plat_too_large_reason(max_bytes);
    ok = false;
  }
  if (!ok) release(out);
  return ok;
}

}  // namespace

void PlatReadBuffer::resize(size_t n) {
  if (n > capacity_) {
    auto bigger = std::make_unique_for_overwrite<char[]>(n);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = n;
  }
  size_ = n;
}

bool plat_read_open_file(PlatFile f, int64_t size, std::string* out, size_t max_bytes,
                         std::string* err) {
  return read_open_file(f, size, out, max_bytes, err);
}

bool plat_read_regular_file(const std::string& path, size_t max_bytes, std::string* out,
                            std::string* err) {
  return read_regular_file(path, max_bytes, out, err);
}

bool plat_read_regular_file(const std::string& path, size_t max_bytes, PlatReadBuffer* out,
                            std::string* err) {
  return read_regular_file(path, max_bytes, out, err);
}

std::string plat_temp_name(const std::string& name, PlatWriteFaults* faults) {
  const size_t dot = name.find_last_of('.');
  const bool keep_ext = dot != std::string::npos && dot > 0 && name.size() - dot <= PLAT_TEMP_EXT_MAX;
  char tmp[64 + PLAT_TEMP_EXT_MAX];
  std::snprintf(tmp, sizeof tmp, "%s%016llx%s", PLAT_TEMP_PREFIX,
                static_cast<unsigned long long>(random_u64(faults)),
                keep_ext ? name.c_str() + dot : "");
  return tmp;
}

bool plat_write_file_atomic(const std::string& path, const void* data, size_t n,
                            std::string* err) {
  const PlatBytes part{data, n};
  return plat_write_file_atomic(path, &part, 1, err);
}

// Standard output through the C runtime (on Windows in its text mode: each line feed reaches
// the console, pipe or file as CR LF). A console the caller has closed fails every write; the
// run goes on regardless.
void plat_console_write(const char* text, size_t n) { (void)std::fwrite(text, 1, n, stdout); }
void plat_console_flush() { (void)std::fflush(stdout); }

// Run slots as flock'ed files and the sounds directory's usage.
#include "web/budget.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <map>
#include <string_view>

#include "driver/housekeeping.h"
#include "platform/platform.h"
#include "web/web_limits.h"

namespace web {

RunSlot::~RunSlot() { release(); }

void RunSlot::release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  index_ = -1;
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
    if (u.oldest == 0 || st.st_mtime < u.oldest) u.oldest = st.st_mtime;
  }
  closedir(d);
  *out = u;
  return true;
}

bool sounds_have_room(const SoundsUsage& u, int64_t max_files, int64_t max_mb) {
  return u.files < max_files && u.bytes < max_mb * 1024 * 1024;
}

namespace {

// The record of a sounds directory's count, one per directory text.
std::string usage_record(const std::string& state_dir, const std::string& dir) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a of the directory text
  for (unsigned char c : dir) h = (h ^ c) * 0x100000001b3ull;
  // "/sounds-count-" and the hash in 16 hexadecimal digits.
  static constexpr char HEX[] = "0123456789abcdef";
  std::string name = state_dir + "/sounds-count-0000000000000000";
  for (size_t i = name.size(); h != 0; h >>= 4) name[--i] = HEX[h & 0xF];
  return name;
}

struct Count {
  bool listed = false;  // the record held a count (else the directory is listed first)
  SoundsUsage usage;
  int64_t listed_at = 0;
  // A listing owed since then (0: none), and the sounds written since it was owed: a listing
  // made meanwhile may or may not have seen them, so they are counted on top of it.
  int64_t listing = 0;
  int64_t added_files = 0;
  int64_t added_bytes = 0;
  std::map<int, int64_t> reserved;  // slot -> bytes of the sound its run is writing
};

// Appends a whole number and the byte after it.
void append_number(std::string* text, int64_t n, char after) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  text->append(digits, static_cast<size_t>(end - digits)).push_back(after);
}

std::string format_count(const Count& c) {
  std::string text;
  for (const int64_t n : {c.usage.files, c.usage.bytes, c.listed_at, c.usage.oldest, c.listing,
                          c.added_files}) {
    append_number(&text, n, ' ');
  }
  append_number(&text, c.added_bytes, c.reserved.empty() ? '\n' : ' ');
  for (auto r = c.reserved.begin(); r != c.reserved.end(); ++r) {
    append_number(&text, r->first, ':');
    append_number(&text, r->second, std::next(r) == c.reserved.end() ? '\n' : ' ');
  }
  return text;
}

// A whole number from 0 on at the front of *text, which is moved past it and the blanks after.
bool take_number(std::string_view* text, long long* out) {
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), *out);
  if (ec != std::errc() || *out < 0) return false;
  text->remove_prefix(static_cast<size_t>(end - text->data()));
  while (!text->empty() && (text->front() == ' ' || text->front() == '\n')) text->remove_prefix(1);
  return true;
}

Count parse_count(std::string_view text) {
  Count c;
  long long files = -1, bytes = -1, listed = -1, oldest = -1, listing = -1, added_files = -1,
            added_bytes = -1;
  if (!take_number(&text, &files) || !take_number(&text, &bytes) ||
      !take_number(&text, &listed) || !take_number(&text, &oldest) ||
      !take_number(&text, &listing) || !take_number(&text, &added_files) ||
      !take_number(&text, &added_bytes)) {
    return Count();
  }
  while (!text.empty()) {
    long long slot = -1, b = -1;
    if (!take_number(&text, &slot) || slot > INT_MAX || text.empty() || text.front() != ':') {
      return Count();
    }
    text.remove_prefix(1);
    if (!take_number(&text, &b)) return Count();
    c.reserved[static_cast<int>(slot)] = b;
  }
  c.listed = true;
  c.usage = {files, bytes, oldest};
  c.listed_at = listed;
  c.listing = listing;
  c.added_files = added_files;
  c.added_bytes = added_bytes;
  return c;
}

// The record, open and locked: its descriptor and count. The wait for the lock is bounded; the
// record is the server's own (the state directory is private to it), so only a process stopped
// in the few reads and writes it does under the lock keeps another waiting.
class CountRecord {
 public:
  ~CountRecord() {
    if (fd_ >= 0) close(fd_);  // releases the lock
  }
  // False with *err when the record cannot be opened; *locked false when the wait ran out.
  bool open_locked(const std::string& path, bool* locked, std::string* err) {
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st{};
    // Named as in the state directory, as the run slots are.
    const std::string name = path.substr(path.rfind('/') + 1);
    if (fd_ < 0 || fstat(fd_, &st) != 0) {
      *err = name + ": " + std::strerror(errno);
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      *err = name + ": not a regular file";
      return false;
    }
    // Each request holds it for a few reads and writes: the wait looks again within tens of
    // microseconds at first, so a request that meets another's turn loses about as long.
    PlatFile f;
    f.fd = fd_;
    *locked = plat_lock_file(f, /*exclusive=*/true, WEB_COUNT_LOCK_WAIT_MS) == PlatLock::kTaken;
    if (!*locked) return true;
    char text[kRecordMax];
    const ssize_t n = pread(fd_, text, sizeof text, 0);
    if (n > 0) {
      size_ = static_cast<size_t>(n);
      count = parse_count(std::string_view(text, size_));
    }
    return true;
  }
  // A shorter count is padded with blanks to the record's length, which the reading skips: the
  // record keeps its size, so the write under the lock changes no file length (no truncation,
  // which on a journalled file system waits its turn in the journal).
  bool write(std::string* err) {
    std::string text = format_count(count);
    if (text.size() < size_ && size_ < kRecordMax) {
      text.pop_back();
      text.append(size_ - text.size() - 1, ' ').push_back('\n');
    }
    if (pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()) ||
        (size_ > text.size() && ftruncate(fd_, static_cast<off_t>(text.size())) != 0)) {
      *err = std::strerror(errno);
      return false;
    }
    return true;
  }
  Count count;

 private:
  static constexpr size_t kRecordMax = 4096;  // a longer record is no count and is rewritten
  int fd_ = -1;
  size_t size_ = 0;  // of the record as read
};

// The count with every reservation but `slot`'s (a reservation left there is of a run that is
// gone: the slot is ours now).
SoundsUsage with_reservations(const Count& c, int slot) {
  SoundsUsage u = c.usage;
  for (const auto& [s, bytes] : c.reserved) {
    if (s == slot) continue;
    ++u.files;
    u.bytes += bytes;
  }
  return u;
}

}  // namespace

bool sounds_reserve(const std::string& state_dir, const std::string& dir, const SoundsLimits& lim,
                    int slot, int64_t bytes, int64_t now, SoundsRoom* out, std::string* err) {
  *out = SoundsRoom();
  CountRecord record;
  bool locked = false;
  if (!record.open_locked(usage_record(state_dir, dir), &locked, err)) return false;
  if (!locked) {
    // Decided by a listing of our own, and not recorded.
    out->note = "the count of " + dir + " stayed locked; the directory was listed instead";
    SoundsUsage u;
    std::string why;
    if (sounds_usage(dir, &u, &why)) {
      out->room = sounds_have_room(u, lim.max_files, lim.max_mb);
      if (!out->room) out->retry_after = lim.busy_retry_after;
    }
    return true;
  }
  Count& c = record.count;
  const auto list = [&] {
    std::string why;
    if (!sounds_usage(dir, &c.usage, &why)) {
      out->note = why + "; the run goes uncounted";
      return false;
    }
    c.listed = true;
    c.listed_at = now;
    c.listing = 0;  // a listing owed, here or elsewhere, is done: its result is not taken
    c.added_files = c.added_bytes = 0;
    out->relist_since = 0;
    return true;
  };
  if (!c.listed) {
    if (!list()) return true;
  } else if (now - c.listed_at >= lim.interval || c.listed_at > now) {
    // A count from a clock later than ours is listed anew too. The listing is owed to the
    // caller, who makes it once its answer is sent, unless another caller owes it already.
    const bool owed = c.listing > 0 && c.listing <= now &&
                      now - c.listing < WEB_COUNT_LISTING_OWED_SECONDS;
    if (!owed) {
      c.listing = now;
      c.added_files = c.added_bytes = 0;
      out->relist_since = now;
    }
  }
  const int64_t hold = static_cast<int64_t>(lim.hold_minutes) * 60;
  SoundsUsage u = with_reservations(c, slot);
  if (!sounds_have_room(u, lim.max_files, lim.max_mb) && c.usage.oldest > 0 &&
      now - c.usage.oldest > hold) {
    // Full with sounds past hold: the process's own housekeeping deletes those, and only those.
    // Its messages go to a log of its own, which has no file and shows errors only.
    Log log;
    tts_purge_old_files(log, dir, lim.hold_minutes, "*.wav");
    if (!list()) return true;
    u = with_reservations(c, slot);
  }
  c.reserved.erase(slot);
  if (sounds_have_room(u, lim.max_files, lim.max_mb)) {
    c.reserved[slot] = bytes > 0 ? bytes : 1;
  } else {
    out->room = false;
    // Only the runs in progress fill it: they end soon. Otherwise nothing can go before the
    // oldest sound passes hold.
    const bool runs_only = sounds_have_room(c.usage, lim.max_files, lim.max_mb);
    const int64_t wait = c.usage.oldest + hold + 1 - now;
    out->retry_after = runs_only || c.usage.oldest == 0 || wait < 1
                           ? lim.busy_retry_after
                           : static_cast<int>(std::min<int64_t>(wait, INT32_MAX));
  }
  return record.write(err);
}

bool sounds_commit(const std::string& state_dir, const std::string& dir, int slot, int64_t files,
                   int64_t bytes, std::string* err) {
  CountRecord record;
  bool locked = false;
  if (!record.open_locked(usage_record(state_dir, dir), &locked, err)) return false;
  if (!locked || !record.count.listed) return true;  // the next listing counts the sound
  Count& c = record.count;
  c.reserved.erase(slot);
  c.usage.files += files;
  c.usage.bytes += bytes;
  if (files > 0 && c.usage.oldest == 0) c.usage.oldest = std::time(nullptr);
  if (c.listing > 0) {
    c.added_files += files;
    c.added_bytes += bytes;
  }
  return record.write(err);
}

bool sounds_relist(const std::string& state_dir, const std::string& dir, int64_t since,
                   std::string* err) {
  SoundsUsage listed;
  std::string why;
  const bool read = sounds_usage(dir, &listed, &why);  // without the record's lock
  CountRecord record;
  bool locked = false;
  if (!record.open_locked(usage_record(state_dir, dir), &locked, err)) return false;
  Count& c = record.count;
  if (!locked || !c.listed || c.listing != since) return true;  // taken over meanwhile
  c.listing = 0;
  if (read) {
    c.usage.files = listed.files + c.added_files;
    c.usage.bytes = listed.bytes + c.added_bytes;
    c.usage.oldest = listed.oldest > 0 ? listed.oldest : c.added_files > 0 ? since : 0;
    c.listed_at = since;
  } else {
    *err = why;
  }
  c.added_files = c.added_bytes = 0;
  std::string fault;
  if (!record.write(&fault)) *err = fault;
  return read && fault.empty();
}

}  // namespace web

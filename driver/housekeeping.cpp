// The end of a run: release what the run holds, delete the sounds, pages and logs that
// have outlived their ages. Runs clean up after each other this way; there is no separate
// cleaning service. One run at a time purges a directory: it holds the directory's exclusive
// lock while it checks ages and deletes, so a writer's rename (under the shared lock) never
// lands between a check and its deletion, and a run that finds the directory being purged
// leaves it to that run, saying so in the log. With purge_interval set, a directory is purged
// at most once in that many seconds; the time of its last purge is the last write time of a
// hidden record file in it, which the purge never prints, counts or deletes. The record then
// keeps purges apart, so the lock is held only briefly: the directory is listed without it, and
// the entries found old are looked at again and deleted under it in short steps. The run itself
// can leave such a purge to a detached process (ShutdownPurge::kDetached), so that its caller has
// the exit status without waiting for a listing: that process opens the day's log again and its
// lines (a purge skipped, a record lost) follow the run's last line, after the lines of any run
// logged meanwhile; its console lines are not printed, as the console's reader is gone.
#include "driver/housekeeping.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/cfg.h"
#include "config/messages.h"
#include "config/settings.h"
#include "langpack/language_table.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

// The joined pattern and every entry path hold fewer characters than this. Longer ones are
// skipped without a word: nothing is listed for a pattern beyond it, and an entry whose path
// would reach it is neither printed, counted nor deleted.
constexpr size_t PURGE_PATH_LIMIT = 1000;

// "Mon Dec 01 09:05:07 2026\n": the 24-character date with its own line feed. The day is
// zero-padded, unlike the C library's form, which pads it with a space.
constexpr size_t PURGE_DATE_CHARS = 24;

// The most a purge waits for writers' renames (microseconds each) to let go of a directory.
constexpr int PURGE_RENAME_WAIT_MS = 100;
// A purge listed without the lock deletes at most this many entries under one taking of it, so
// that a rename waits no longer than that many looks and deletions.
constexpr size_t PURGE_STEP_ENTRIES = 32;
// The most such a step waits for the lock (another purge of the directory may hold it).
constexpr int PURGE_STEP_WAIT_MS = 1000;

constexpr const char* WEEKDAY_NAMES[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MONTH_NAMES[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void format_date(const LocalTime& t, char (&out)[PURGE_DATE_CHARS + 8]) {
  // A breakdown that failed leaves zeros; the names then read "???" rather than indexing out.
  const char* wday = (t.weekday >= 0 && t.weekday < 7) ? WEEKDAY_NAMES[t.weekday] : "???";
  const char* mon = (t.month >= 1 && t.month <= 12) ? MONTH_NAMES[t.month - 1] : "???";
  std::snprintf(out, sizeof out, "%s %s %02d %02d:%02d:%02d %04d\n", wday, mon, t.day, t.hour,
                t.minute, t.second, t.year);
}

// The records of a directory's last purges are named PURGE_RECORD_NAME, the letters and digits
// of the pattern and the age; they are kept only while purge_interval is set, one for each
// pattern and age, so that passes sharing a directory (sounds and pages in one) keep their own
// times.
constexpr const char* PURGE_RECORD_NAME = ".quorva-last-purge";

std::string record_name(const char* pattern, int32_t minutes) {
  std::string name = PURGE_RECORD_NAME;
  name += '-';
  for (const char* c = pattern; *c; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (text_is_letter(u) || text_is_digit(u)) name += *c;
  }
  name += '-' + std::to_string(minutes);
  return name;
}

// The record names a run writes: those of its three passes, whichever directories they share.
// A purge never deletes these; any other name, an old age's record included, is an entry like
// the rest.
struct PurgeRecords {
  std::string names[3];
  size_t count = 0;
  bool has(const char* name) const {
    for (size_t i = 0; i < count; ++i) {
      if (names[i] == name) return true;
    }
    return false;
  }
};

struct Purge {
  const std::string* dir = nullptr;
  const PlatDirLock* lock = nullptr;
  const PurgeRecords* records = nullptr;
  int64_t now = 0;
  int64_t max_age = 0;  // seconds
  const char* date = "";
  // The console lines, printed once the lock is released: a caller slow to read the console
  // must not keep the directory locked against other runs' renames.
  std::string lines;
  int count = 0;
};

// Whether a listed entry is one to delete: older than the age, not the run's record, and of a
// path within the limit.
bool is_due(const Purge& p, const char* name, int64_t mtime) {
  return p.now - mtime > p.max_age && !p.records->has(name) &&
         p.dir->size() + std::char_traits<char>::length(name) < PURGE_PATH_LIMIT;
}

// Prints, deletes and counts an entry found due, while lock is held.
void delete_entry(Purge* p, const PlatDirLock& lock, const char* name) {
  // The name is shorter than the path limit, so the line always fits.
  char line[PURGE_PATH_LIMIT + 64];
  int n = std::snprintf(line, sizeof line, MSG_PURGE_DELETING, name, p->date);
  if (n > 0) p->lines.append(line, static_cast<size_t>(n));
  // Deleted by the name listed, in the directory listed. A subdirectory, a file open elsewhere
  // or one another run has just deleted stays or is gone already: nothing to report.
  (void)plat_delete_listed(lock, *p->dir, name);
  ++p->count;
}

// An entry of a listing under the lock: deleted at once when due.
void purge_entry(const char* name, int64_t mtime, void* ctx) {
  Purge& p = *static_cast<Purge*>(ctx);
  if (is_due(p, name, mtime)) delete_entry(&p, *p.lock, name);
}

// The names of the entries a listing without the lock found due.
struct FoundDue {
  const Purge* purge;
  std::vector<std::string> names;
};

void note_due(const char* name, int64_t mtime, void* ctx) {
  FoundDue& f = *static_cast<FoundDue*>(ctx);
  if (is_due(*f.purge, name, mtime)) f.names.emplace_back(name);
}

// Deletes the entries a listing without the lock found due, in its order, a few under each
// taking of the lock. Each is looked at again first: a writer may have renamed a new file onto
// its name since (the rename is done under the shared lock, so it cannot come between the look
// and the deletion). An entry gone meanwhile is passed over.
void delete_found(Purge* p, const std::vector<std::string>& found) {
  for (size_t i = 0; i < found.size();) {
    PlatDirLock lock;
    const PlatLock taken = plat_lock_dir(*p->dir, /*exclusive=*/true, PURGE_STEP_WAIT_MS, &lock);
    if (taken != PlatLock::kTaken) return;  // left to the next purge
    for (const size_t end = std::min(found.size(), i + PURGE_STEP_ENTRIES); i < end; ++i) {
      const char* name = found[i].c_str();
      int64_t mtime = 0;
      if (plat_listed_mtime(lock, *p->dir, name, &mtime) && is_due(*p, name, mtime)) {
        delete_entry(p, lock, name);
      }
    }
    plat_unlock_dir(&lock);
  }
}

// What the record of a directory's last purge says.
enum class RecordLook { kNone, kRecent, kDue, kUnusable };

RecordLook look_at_record(const std::string& record, int64_t now, int32_t interval,
                          std::string* why) {
  int64_t last = 0;
  bool absent = false;
  if (!plat_file_mtime(record, &last, why, &absent)) {
    // Absent: the first purge. Anything else standing there cannot be trusted for a time.
    if (!absent) return RecordLook::kUnusable;
    why->clear();
    return RecordLook::kNone;
  }
  return now - last < interval && last <= now ? RecordLook::kRecent : RecordLook::kDue;
}

// Only shared holders (a reader of the directory that is not a purge): true when a shared lock
// can be had beside them now.
bool held_shared_only(const std::string& dir) {
  PlatDirLock probe;
  const bool shared =
      plat_lock_dir(dir, /*exclusive=*/false, /*wait_ms=*/0, &probe) == PlatLock::kTaken;
  plat_unlock_dir(&probe);
  return shared;
}

// Takes dir's exclusive lock for a purge. A directory another run is purging (exclusively
// locked) is left to it, silently; one a writer holds shared for its rename is had a moment
// later; one still held shared after that is someone else's lock, and the purge skipped for it
// is told. False when the directory is not purged now (or does not exist).
bool lock_for_purge(Log& log, Statuses* statuses, const std::string& dir, PlatDirLock* lock) {
  PlatLock taken = plat_lock_dir(dir, /*exclusive=*/true, /*wait_ms=*/0, lock);
  if (taken == PlatLock::kBusy && held_shared_only(dir)) {
    taken = plat_lock_dir(dir, /*exclusive=*/true, PURGE_RENAME_WAIT_MS, lock);
    if (taken == PlatLock::kBusy && held_shared_only(dir)) {
      status_report(log, statuses, MSG_PURGE_LOCKED, TTS_LL_INFO, dir);
    }
  }
  return taken == PlatLock::kTaken;
}

// The directory text a purge works in, with its separator; empty when dir is never purged.
// An empty directory text would mean the working directory, which holds whatever the calling
// service keeps beside the program. Callers pass directories ending with a separator; one is
// added if not, so that the deleted paths are the listed entries and never their neighbours in
// the parent directory.
std::string purge_base(const std::string& dir, const char* pattern) {
  if (dir.empty()) return std::string();
  std::string base = dir;
  plat_add_separator(&base);
  if (base.size() + std::char_traits<char>::length(pattern) >= PURGE_PATH_LIMIT) base.clear();
  return base;
}

// Purges dir (see tts_purge_old_files). With interval > 0, skips a directory purged less than
// interval seconds ago and records this purge; a record that cannot be read or written does
// not stop the purge, and is reported once, with its reason, as is a listing that fails. Never
// deletes the run's records.
int purge_directory(Log& log, Statuses* statuses, const std::string& dir, int32_t minutes,
                    const char* pattern, int32_t interval, const PurgeRecords& records,
                    const PurgeListing& listing) {
  const std::string base = purge_base(dir, pattern);
  if (base.empty()) return 0;
  const int64_t now = log.now();
  // The record's path is built only where there is a record to keep.
  const std::string record = interval > 0 ? base + record_name(pattern, minutes) : std::string();
  std::string why;
  // Most runs of a busy site stop here: one look at the record, no lock.
  if (interval > 0 && look_at_record(record, now, interval, &why) == RecordLook::kRecent) {
    return 0;
  }
  PlatDirLock lock;
  if (!lock_for_purge(log, statuses, base, &lock)) return 0;
  Purge p;
  bool due = true;
  bool recorded = false;  // the record says this purge is under way
  if (interval > 0) {
    // Looked at again under the lock: a run may have finished a purge since the look above.
    why.clear();
    const RecordLook look = look_at_record(record, now, interval, &why);
    due = look != RecordLook::kRecent;
    if (due && look != RecordLook::kUnusable) recorded = plat_touch(record, now, &why);
  }
  std::string unlisted;  // why the listing failed
  if (due) {
    p.dir = &base;
    p.records = &records;
    p.now = now;
    p.max_age = static_cast<int64_t>(minutes) * 60;
    char date[PURGE_DATE_CHARS + 8];
    format_date(plat_local_time(p.now), date);
    p.date = date;
    if (recorded) {
      // Others leave the directory alone while the record is recent: the lock is not needed
      // for the listing. Without a record the lock is what keeps purges apart.
      plat_unlock_dir(&lock);
      FoundDue found{&p, {}};
      if (listing.list(base, pattern, note_due, &found, &unlisted)) unlisted.clear();
      delete_found(&p, found.names);
    } else {
      p.lock = &lock;
      if (listing.list_locked(lock, base, pattern, purge_entry, &p, &unlisted)) unlisted.clear();
    }
  }
  plat_unlock_dir(&lock);
  plat_console_write(p.lines.data(), p.lines.size());
  if (!why.empty()) status_report(log, statuses, MSG_PURGE_RECORD, TTS_LL_WARN, record, why);
  if (!unlisted.empty()) {
    status_report(log, statuses, MSG_PURGE_LIST_FAILED, TTS_LL_WARN, base, unlisted);
  }
  return p.count;
}

}  // namespace

bool tts_hold_minutes(const std::optional<std::string>& hold, int32_t* minutes) {
  const int32_t m = hold ? text_to_int(*hold) : 0;
  *minutes = m > 0 ? m : HOLD_DEFAULT_MINUTES;
  return m > 0;
}

int tts_purge_old_files(Log& log, const std::string& dir, int32_t minutes, const char* pattern,
                        Statuses* statuses, const PurgeListing& listing) {
  return purge_directory(log, statuses, dir, minutes, pattern, 0, PurgeRecords(), listing);
}

namespace {

// One of the three purges of a shutdown.
struct PurgePass {
  const std::string& dir;
  int32_t minutes;
  const char* pattern;
};

// What the records of a shutdown's passes say, with an interval.
enum class PurgesDue {
  kNone,        // every directory was purged recently: nothing to do
  kDetachable,  // some are due, and every record can be kept
  kInline,      // a record cannot be kept
};

// A purge due can be left to a detached process when every record can be kept: the records keep
// the runs that come meanwhile from starting another. A record that cannot be kept means a purge
// by every run, under the lock throughout: that one stays inline, as detached ones would pile up
// one per run.
PurgesDue purges_due(const PurgePass (&passes)[3], int32_t interval, int64_t now) {
  PurgesDue due = PurgesDue::kNone;
  for (const PurgePass& pass : passes) {
    const std::string base = purge_base(pass.dir, pass.pattern);
    if (base.empty()) continue;
    std::string why;
    const RecordLook look =
        look_at_record(base + record_name(pass.pattern, pass.minutes), now, interval, &why);
    if (look == RecordLook::kUnusable) return PurgesDue::kInline;
    if (look != RecordLook::kRecent) due = PurgesDue::kDetachable;
  }
  return due;
}

}  // namespace

void tts_shutdown(RunContext& run, LanguageTable& languages, ShutdownPurge purge) {
  tts_release_cfg(run.cfg);
  const RunSettings& s = run.settings;
  const PurgePass passes[] = {{s.lpsounds, s.hold, "*.wav"}, {s.res_dir, s.hold, "*"},
                              {s.log_dir, s.hold_log, "*"}};
  PurgeRecords records;
  if (s.purge_interval > 0) {
    for (const auto& pass : passes) {
      records.names[records.count++] = record_name(pass.pattern, pass.minutes);
    }
  }
  PlatDetached how = PlatDetached::kInline;
  bool purge_here = true;
  if (purge == ShutdownPurge::kDetached && s.purge_interval > 0) {
    const PurgesDue due = purges_due(passes, s.purge_interval, run.log.now());
    purge_here = due != PurgesDue::kNone;
    if (due == PurgesDue::kDetachable) {
      // The detached process starts without the run's descriptors: it opens the log itself.
      tts_close_log(run.log);
      how = plat_detach();
      // The detached process has none of the caller's descriptors: the status channel's number
      // may name a file it opens next.
      if (how == PlatDetached::kChild) run.log.channel_fd = -1;
      purge_here = how != PlatDetached::kParent;
      if (purge_here) tts_open_log(run.log, s.log_dir);
    }
  }
  // The log stays open through the purges, so that a purge skipped or a record lost is told
  // in the day's log and not on the console alone.
  const PurgeListing listing;
  Statuses statuses;
  if (purge_here) {
    for (const auto& pass : passes) {
      purge_directory(run.log, &statuses, pass.dir, pass.minutes, pass.pattern, s.purge_interval,
                      records, listing);
      if (!statuses.empty()) {
        log_statuses(run.log, statuses);
        statuses.clear();
      }
    }
  }
  tts_close_log(run.log);
  if (how == PlatDetached::kChild) plat_end_detached();
  tts_end_languages(languages);
}

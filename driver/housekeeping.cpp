// The end of a run: release what the run holds, then delete the sounds, pages and logs that
// have outlived their ages. Runs clean up after each other this way; there is no separate
// cleaning service, and several runs may purge the same directories at once.
#include "driver/housekeeping.h"

#include <cstdio>
#include <string>

#include "audio/sample_buffer.h"
#include "config/cfg.h"
#include "config/log.h"
#include "config/settings.h"
#include "langpack/language_table.h"
#include "platform/platform.h"

namespace {

// The joined pattern and every entry path hold fewer characters than this. Longer ones are
// skipped without a word: nothing is listed for a pattern beyond it, and an entry whose path
// would reach it is neither printed, counted nor deleted.
constexpr size_t PURGE_PATH_LIMIT = 1000;

// "Mon Dec 01 09:05:07 2026\n": the 24-character date with its own line feed. The day is
// zero-padded, unlike the C library's form, which pads it with a space.
constexpr size_t PURGE_DATE_CHARS = 24;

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

struct Purge {
  const std::string* dir;
  int64_t now;
  int64_t max_age;  // seconds
  const char* date;
  std::string path;  // reused for every deletion: dir + name
  int count = 0;
};

void purge_entry(const char* name, int64_t mtime, void* ctx) {
  Purge& p = *static_cast<Purge*>(ctx);
  if (p.now - mtime <= p.max_age) return;
  if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) return;
  const size_t name_len = std::char_traits<char>::length(name);
  if (p.dir->size() + name_len >= PURGE_PATH_LIMIT) return;
  // The name is shorter than the path limit, so the line always fits.
  char line[PURGE_PATH_LIMIT + 64];
  int n = std::snprintf(line, sizeof line, "Deleting file = [%s] - %s\n", name, p.date);
  if (n > 0) plat_console_write(line, static_cast<size_t>(n));
  p.path.assign(*p.dir).append(name, name_len);
  // A subdirectory, a file open elsewhere or one another run has just deleted stays or is
  // gone already: either way there is nothing to report.
  (void)plat_delete(p.path);
  ++p.count;
}

}  // namespace

int tts_purge_old_files(const std::string& dir, int32_t minutes, const char* pattern) {
  // An empty directory text would mean the working directory, which holds whatever the
  // calling service keeps beside the program: it is never purged.
  if (dir.empty()) return 0;
  // Callers pass directories ending with a separator; one is added if not, so that the
  // deleted paths are the listed entries and never their neighbours in the parent directory.
  std::string base = dir;
  plat_add_separator(&base);
  if (base.size() + std::char_traits<char>::length(pattern) >= PURGE_PATH_LIMIT) return 0;
  Purge p;
  p.dir = &base;
  p.now = plat_now();
  p.max_age = static_cast<int64_t>(minutes) * 60;
  char date[PURGE_DATE_CHARS + 8];
  format_date(plat_local_time(p.now), date);
  p.date = date;
  p.path.reserve(PURGE_PATH_LIMIT);
  plat_list_dir(base, pattern, purge_entry, &p);
  return p.count;
}

void tts_shutdown() {
  tts_sample_buffer().length = 0;
  tts_close_log();
  tts_release_cfg();
  const RunSettings& s = g_settings;
  tts_purge_old_files(s.lpsounds, s.hold, "*.wav");
  tts_purge_old_files(s.res_dir, s.hold, "*");
  tts_purge_old_files(s.log_dir, s.hold_log, "*");
  tts_end_languages();
}

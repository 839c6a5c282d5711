// The levelled, dated log: every subsystem reports through tts_log. A line that passes the
// threshold is stamped with the local date, time and level word, printed on the console and,
// once the day's file is open, appended to "logTTS" + yyyymmdd + ".txt" in the log directory.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "platform/platform.h"

struct Status;

constexpr int TTS_LL_ERR = 0;
constexpr int TTS_LL_WARN = 1;
constexpr int TTS_LL_INFO = 2;
constexpr int TTS_LL_VERB = 3;

// A whole line (prefix, message and line feed) holds fewer than this many characters;
// a longer message is cut so that the line still ends with its line feed.
constexpr int LOG_LINE_LIMIT = 5120;

// One run's log: its threshold, the day's file once open, and what it has learnt of that file.
struct Log {
  int32_t level = 0;  // lines of a higher level are dropped; errors only until the key is read
  // The run's clock: the lines' stamps, the day's file, and the ages housekeeping reckons.
  PlatClock now = plat_now;
  PlatFile file;
  std::string name;
  // A line the file did not take has been reported on the console; later ones are lost quietly.
  bool loss_told = false;
  // The file ended inside a line (an earlier run's write was cut short, say by a full disk): the
  // next line written there starts with a line feed, so it is never glued to the rest.
  bool needs_line_feed = false;
  // While set, every line that passes the threshold is also appended here: the explain library
  // shows the lines a message logs.
  std::string* copy = nullptr;
  // The status channel (config/status_channel.h): the descriptor every line that passes the
  // threshold is also written to as a machine line, or -1; and the status being logged, whose
  // name and fields that line then carries.
  int channel_fd = -1;
  const Status* channel_status = nullptr;
};

// Formats one line from a printf-style format of the caller's own. Messages are always
// passed as arguments ("%s"), never as the format.
void tts_log(Log& log, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The four-character word a line of that level carries between brackets ("ERR ", "WARN", ...);
// empty for other levels.
const char* tts_level_word(int level);
void tts_vlog(Log& log, int level, const char* format, va_list args);

// Opens the day's file in the log directory (which ends with a separator) for appending; only
// a regular file is taken, never through a symbolic link. A failure prints "ERROR!! Unable to
// open log file [%s]\n" and a "Reason: " line, and lines go to the console only. The first line
// the file does not take (a full disk) prints "ERROR!! Unable to write log file [%s]" and a
// "Reason: " line on the console, once a run.
void tts_open_log(Log& log, const std::string& log_dir);
void tts_close_log(Log& log);

// The levelled, dated log: every subsystem reports through tts_log. A line that passes the
// threshold is stamped with the local date, time and level word, printed on the console and,
// once the day's file is open, appended to "logTTS" + yyyymmdd + ".txt" in the log directory.
#pragma once

#include <cstdarg>
#include <string>

constexpr int TTS_LL_ERR = 0;
constexpr int TTS_LL_WARN = 1;
constexpr int TTS_LL_INFO = 2;
constexpr int TTS_LL_VERB = 3;

// A whole line (prefix, message and line feed) holds fewer than this many characters;
// a longer message is cut so that the line still ends with its line feed.
constexpr int LOG_LINE_LIMIT = 5120;

// Formats one line from a printf-style format of the caller's own. Messages are always
// passed as arguments ("%s"), never as the format.
void tts_log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The four-character word a line of that level carries between brackets ("ERR ", "WARN", ...);
// empty for other levels.
const char* tts_level_word(int level);
void tts_vlog(int level, const char* format, va_list args);

// Opens the day's file in the log directory (which ends with a separator) for appending; only
// a regular file is taken, never through a symbolic link. A failure prints "ERROR!! Unable to
// open log file [%s]\n" and a "Reason: " line, and lines go to the console only. The first line
// the file does not take (a full disk) prints "ERROR!! Unable to write log file [%s]" and a
// "Reason: " line on the console, once a run.
void tts_open_log(const std::string& log_dir);
void tts_close_log();

// While sink is set (nullptr ends it), every line that passes the threshold is also appended
// to *sink: the explain library shows the lines a message logs.
void tts_log_copy(std::string* sink);

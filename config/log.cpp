// Log lines are built in one stack buffer and written to the file with a single write in
// append mode, so lines of concurrent runs sharing the day's file never interleave inside a
// line and a run that dies loses no line already logged.
#include "config/log.h"

#include <cstdio>
#include <cstring>

#include "config/messages.h"
#include "config/status_channel.h"
#include "platform/platform.h"

const char* tts_level_word(int level) {
  switch (level) {
    case TTS_LL_ERR: return "ERR ";
    case TTS_LL_WARN: return "WARN";
    case TTS_LL_INFO: return "INFO";
    case TTS_LL_VERB: return "VERB";
    default: return "";
  }
}

namespace {

// A failure of the log itself, said on the console (out of the common path).
[[gnu::cold, gnu::noinline]] void say_on_console(const char* format, const std::string& name,
                                                const std::string& reason) {
  const std::string msg = message_fill(format, {name, reason});
  plat_console_write(msg.data(), msg.size());
}

// Writes "yyyy/mm/dd hh:mm:ss [LEVL] " into line (at least 64 bytes) and returns its length.
// A run logs a few lines, each of them cheap: the fields are written digit by digit, and only
// a date outside the years 1000-9999 takes the general formatting, to the same text.
int log_line_start(char* line, const LocalTime& t, int level) {
  const auto in = [](int v, int most) { return v >= 0 && v <= most; };
  if (t.year < 1000 || t.year > 9999 || !in(t.month, 99) || !in(t.day, 99) || !in(t.hour, 99) ||
      !in(t.minute, 99) || !in(t.second, 99)) {
    return std::snprintf(line, 64, "%4d/%02d/%02d %02d:%02d:%02d [%s] ", t.year, t.month, t.day,
                         t.hour, t.minute, t.second, tts_level_word(level));
  }
  char* p = line;
  const auto two = [&p](int v, char after) {
    *p++ = static_cast<char>('0' + v / 10);
    *p++ = static_cast<char>('0' + v % 10);
    *p++ = after;
  };
  two(t.year / 100, '\0');
  --p;
  two(t.year % 100, '/');
  two(t.month, '/');
  two(t.day, ' ');
  two(t.hour, ':');
  two(t.minute, ':');
  two(t.second, ' ');
  *p++ = '[';
  const char* word = tts_level_word(level);
  const size_t n = std::strlen(word);
  std::memcpy(p, word, n);
  p += n;
  *p++ = ']';
  *p++ = ' ';
  return static_cast<int>(p - line);
}

}  // namespace

void tts_log(Log& log, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  tts_vlog(log, level, format, args);
  va_end(args);
}

void tts_vlog(Log& log, int level, const char* format, va_list args) {
  // Filtered lines cost nothing: formatting has no effect of its own.
  if (log.level < level) return;
  char line[LOG_LINE_LIMIT];
  LocalTime t = plat_local_time(log.now());
  int n = log_line_start(line, t, level);
  if (n < 0) return;
  // Room for the message: everything but the final line feed and the terminator.
  size_t len = static_cast<size_t>(n);
  size_t room = sizeof line - 1 - len;
  int m = std::vsnprintf(line + len, room, format, args);
  if (m > 0) len += (static_cast<size_t>(m) < room) ? static_cast<size_t>(m) : room - 1;
  // At most two trailing line-end characters are removed; the line then gets exactly one.
  for (int i = 0; i < 2 && len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r'); ++i) --len;
  // Messages carry outside text (arguments, message words): a line end inside the message
  // would start a line of its own in the shared log, one that could pass for another run's.
  // Line ends with text after them become spaces; those ending the message stay as they are.
  size_t tail = len;
  while (tail > static_cast<size_t>(n) && (line[tail - 1] == '\n' || line[tail - 1] == '\r')) --tail;
  for (size_t i = static_cast<size_t>(n); i < tail; ++i) {
    if (line[i] == '\n' || line[i] == '\r') line[i] = ' ';
  }
  line[len++] = '\n';
  plat_console_write(line, len);
  if (log.channel_fd >= 0) {
    const size_t start = static_cast<size_t>(n);
    status_channel_line(log, level, format, std::string_view(line + start, len - 1 - start));
  }
  if (log.copy) log.copy->append(line, len);
  if (!log.file.is_open()) return;
  bool written;
  std::string reason;
  if (log.needs_line_feed) {
    // Still one write for the line: the line feed goes in front of it.
    char joined[LOG_LINE_LIMIT + 1];
    joined[0] = '\n';
    std::memcpy(joined + 1, line, len);
    written = plat_write_all(log.file, joined, len + 1, &reason);
  } else {
    written = plat_write_all(log.file, line, len, &reason);
  }
  if (!written && !log.loss_told) {
    // Said once, on the console only: the log is what failed.
    log.loss_told = true;
    say_on_console(MSG_LOG_CANNOT_WRITE, log.name, reason);
  }
  // A write that stopped part way (a full disk, the file size limit) leaves a fragment: once
  // room is back, the next line starts with a line feed instead of being glued onto it.
  log.needs_line_feed = written ? false : plat_ends_inside_line(log.file);
}

void tts_open_log(Log& log, const std::string& log_dir) {
  LocalTime t = plat_local_time(log.now());
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "logTTS%d.txt", t.year * 10000 + t.month * 100 + t.day);
  std::string name = log_dir + stamp;
  if (log.file.is_open()) plat_close(&log.file);
  log.name = name;
  log.loss_told = false;
  std::string reason;
  log.file = plat_open_append(name, &reason);
  if (!log.file.is_open()) {
    say_on_console(MSG_LOG_CANNOT_OPEN, name, reason);
    return;
  }
  log.needs_line_feed = plat_ends_inside_line(log.file);
}

void tts_close_log(Log& log) {
  plat_close(&log.file);
  log.needs_line_feed = false;
}

// Statuses are logged through tts_log with the message's own format, so a status logged here
// and the same failure logged directly give the same line.
#include "config/status.h"

#include <algorithm>
#include <cstdio>

#include "config/messages.h"
#include "platform/platform.h"

namespace {

// The first value of a status's text: its step word when it has one, else its file.
const char* first_value(const Status& s) { return s.step ? s.step : s.file.c_str(); }
const char* next_value(const Status& s) { return s.step ? s.file.c_str() : s.second.c_str(); }

}  // namespace

Status make_status(const char* message, int level, std::string file, std::string reason) {
  Status s;
  s.message = message;
  s.level = level;
  s.file = std::move(file);
  s.reason = std::move(reason);
  return s;
}

void status_report(Log& log, Statuses* out, Status status) {
  if (out) out->push_back(std::move(status));
  else log_status(log, status);
}

void status_report(Log& log, Statuses* out, const char* message, int level,
                   std::string_view file, std::string_view reason) {
  status_report(log, out, make_status(message, level, std::string(file), std::string(reason)));
}

void log_status(Log& log, const Status& s) {
  if (!s.message) return;
  if (s.console) {
    const std::string msg = message_fill(s.console, {s.file});
    plat_console_write(msg.data(), msg.size());
  }
  // Every status text takes at most two values, which are always passed: printf leaves the
  // ones a text does not name unread.
  log.channel_status = &s;
  if (s.filled) tts_log(log, s.level, "%s", s.text.c_str());
  else tts_log(log, s.level, s.message, first_value(s), next_value(s));
  log.channel_status = nullptr;
  if (s.reason.empty()) return;
  // The reason travels in its status's machine line, not in one of its own.
  const int channel = log.channel_fd;
  log.channel_fd = -1;
  tts_log(log, s.level, MSG_REASON, s.reason.c_str());
  log.channel_fd = channel;
}

void log_statuses(Log& log, const Statuses& statuses) {
  for (const Status& s : statuses) log_status(log, s);
}

std::string status_text(const Status& s) {
  if (!s.message && !s.filled) return std::string();
  std::string text = s.text;
  if (!s.filled) {
    char line[LOG_LINE_LIMIT];
    const int n = std::snprintf(line, sizeof line, s.message, first_value(s), next_value(s));
    text.assign(line, n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof line - 1));
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

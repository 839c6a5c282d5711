// A note holds the formatted message; the log sees the same format and arguments, so the log
// line is exactly what tts_log writes for any other caller.
#include "langpack/pack_log.h"

#include <cstdarg>
#include <cstdio>

#include "config/log.h"
#include "config/messages.h"

// Callers check notes_ first, since it is dereferenced here unchecked. Every trailing line break
// goes, so "bad\r\n" is kept as "bad".
void PackReport::keep(int level, std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  PackNote note;
  note.level = level;
  if (file_) note.file = *file_;
  // A line number means nothing without its file, so it stays 0 until at() has given one.
  note.line = file_ ? line_ : 0;
  note.message = std::move(message);
  notes_->push_back(std::move(note));
}

void PackReport::note(int level, const char* message) {
  if (notes_) keep(level, message);
}

void PackReport::log(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (notes_ || statuses_) {
    va_list copy;
    // Formatting uses up an argument list, so it works on a copy and leaves args intact for
    // tts_vlog below.
    va_copy(copy, args);
    char buf[LOG_LINE_LIMIT];
    const int n = std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    std::string message;
    // vsnprintf returns the full length even when it cuts the text, so the count is capped at what
    // buf holds; a negative result leaves the message empty.
    if (n > 0) message.assign(buf, static_cast<size_t>(n) < sizeof buf ? n : sizeof buf - 1);
    if (statuses_) {
      Status& s = statuses_->emplace_back(make_status(format, level, file_ ? *file_ : ""));
      s.filled = true;
      s.text = message;
    }
    if (notes_) keep(level, std::move(message));
  }
  if (log_ && !statuses_) tts_vlog(*log_, level, format, args);
  va_end(args);
}

void PackReport::fail(int level, const char* format, const std::string& file,
                      const std::string& reason) {
  if (!statuses_) {
    log(level, format, file.c_str());
    if (!reason.empty()) log(level, MSG_REASON, reason.c_str());
    return;
  }
  // One status carries both file and reason, yet the notes still get two entries, as they do
  // through log() above.
  statuses_->push_back(make_status(format, level, file, reason));
  if (!notes_) return;
  keep(level, message_fill(format, {file}));
  if (!reason.empty()) keep(level, message_fill(MSG_REASON, {reason}));
}

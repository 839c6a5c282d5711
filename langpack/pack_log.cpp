// The listener sees the formatted message; the log sees the same format and arguments, so the
// log line is exactly what tts_log would have written without a listener.
#include "langpack/pack_log.h"

#include <cstdarg>
#include <cstdio>

#include "config/log.h"

namespace {

PackListener g_listener = nullptr;
void* g_listener_ctx = nullptr;
const std::string* g_file = nullptr;
int g_line = 0;

}  // namespace

void pack_set_listener(PackListener listener, void* ctx) {
  g_listener = listener;
  g_listener_ctx = ctx;
}

void pack_set_position(const std::string* file, int line) {
  g_file = file;
  g_line = line;
}

namespace {

void tell(int level, std::string message) {
  PackNote note;
  note.level = level;
  if (g_file) note.file = *g_file;
  note.line = g_file ? g_line : 0;
  note.message = std::move(message);
  while (!note.message.empty() &&
         (note.message.back() == '\n' || note.message.back() == '\r')) {
    note.message.pop_back();
  }
  g_listener(note, g_listener_ctx);
}

}  // namespace

void pack_tell(int level, const char* message) {
  if (g_listener) tell(level, message);
}

void pack_log(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (g_listener) {
    va_list copy;
    va_copy(copy, args);
    char buf[LOG_LINE_LIMIT];
    const int n = std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    std::string message;
    if (n > 0) message.assign(buf, static_cast<size_t>(n) < sizeof buf ? n : sizeof buf - 1);
    tell(level, std::move(message));
  }
  tts_vlog(level, format, args);
  va_end(args);
}

#include "config/status_channel.h"

#include "config/messages.h"
#include "platform/platform.h"

namespace {

constexpr char kSep = '\t';
constexpr int kLevels[] = {TTS_LL_ERR, TTS_LL_WARN, TTS_LL_INFO, TTS_LL_VERB};

void add_field(std::string* out, std::string_view v) {
  for (char c : v) {
    switch (c) {
      case '\\': out->append("\\\\"); break;
      case '\t': out->append("\\t"); break;
      case '\n': out->append("\\n"); break;
      case '\r': out->append("\\r"); break;
      default: out->push_back(c);
    }
  }
}

std::string_view level_name(int level) {
  std::string_view w = tts_level_word(level);
  while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
  return w;
}

// The field's value with its escapes undone; false for an escape of no meaning.
bool take_field(std::string_view v, std::string* out) {
  out->clear();
  size_t i = 0;
  while (i < v.size()) {
    // The plain run up to the next escape is copied whole.
    const size_t esc = v.find('\\', i);
    if (esc == std::string_view::npos) {
      out->append(v, i);
      return true;
    }
    out->append(v, i, esc - i);
    if (esc + 1 == v.size()) return false;
    switch (v[esc + 1]) {
      case '\\': out->push_back('\\'); break;
      case 't': out->push_back('\t'); break;
      case 'n': out->push_back('\n'); break;
      case 'r': out->push_back('\r'); break;
      default: return false;
    }
    i = esc + 2;
  }
  return true;
}

constexpr size_t kFields = 6;

bool parse_line(std::string_view line, Status* s) {
  std::string_view parts[kFields];
  size_t count = 0;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find(kSep, from);
    if (count == kFields) return false;
    parts[count++] = line.substr(from, tab == std::string_view::npos ? tab : tab - from);
    if (tab == std::string_view::npos) break;
    from = tab + 1;
  }
  if (count != kFields) return false;
  std::string name;
  if (!take_field(parts[0], &name)) return false;
  bool known = false;
  for (int level : kLevels) {
    if (parts[1] == level_name(level)) {
      s->level = level;
      known = true;
    }
  }
  if (!known) return false;
  if (!take_field(parts[2], &s->file) || !take_field(parts[3], &s->second) ||
      !take_field(parts[4], &s->reason) || !take_field(parts[5], &s->text)) {
    return false;
  }
  s->message = message_by_name(name);
  s->filled = true;
  return true;
}

}  // namespace

bool status_channel_open(Log& log, const char* value, std::string* why) {
  const int fd = plat_inherited_write_fd(value, why);
  if (fd < 0) return false;
  log.channel_fd = fd;
  return true;
}

std::string status_machine_line(int level, const char* format, const Status* status,
                                std::string_view text) {
  std::string out;
  const char* name = message_name(status ? status->message : format);
  add_field(&out, name ? name : "");
  out.push_back(kSep);
  out.append(level_name(level));
  out.push_back(kSep);
  if (status) add_field(&out, status->file);
  out.push_back(kSep);
  if (status) add_field(&out, status->second);
  out.push_back(kSep);
  if (status) add_field(&out, status->reason);
  out.push_back(kSep);
  add_field(&out, text);
  out.push_back('\n');
  return out;
}

void status_channel_line(Log& log, int level, const char* format, std::string_view text) {
  const std::string line = status_machine_line(level, format, log.channel_status, text);
  if (!plat_fd_write_all(log.channel_fd, line.data(), line.size())) log.channel_fd = -1;
}

Statuses status_channel_read(std::string_view text) {
  Statuses out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) break;
    Status s;
    if (parse_line(text.substr(pos, end - pos), &s)) out.push_back(std::move(s));
    pos = end + 1;
  }
  return out;
}

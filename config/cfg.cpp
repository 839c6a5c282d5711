// The configuration file is read once, on the first lookup that can open it, into a cache of
// at most CFG_MAX_LINES pieces; lookups search the cache.
#include "config/cfg.h"

#include <array>
#include <cstring>

#include "config/log.h"
#include "config/messages.h"
#include "config/settings.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

bool g_loaded = false;
std::array<std::string, CFG_MAX_LINES> g_lines;
int g_line_count = 0;

// Splits the file into pieces the way a line reader with a CFG_LINE_PIECE-character buffer
// does: each line (its line feed included) in pieces of at most CFG_LINE_PIECE characters.
void load_lines(const std::string& data) {
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = data.find('\n', pos);
    end = (end == std::string::npos) ? data.size() : end + 1;
    size_t piece_end = end;
    if (piece_end - pos > static_cast<size_t>(CFG_LINE_PIECE)) piece_end = pos + CFG_LINE_PIECE;
    if (g_line_count == CFG_MAX_LINES) {
      tts_log(TTS_LL_ERR, MSG_CFG_TOO_LONG, CFG_FILE_NAME);
      return;
    }
    g_lines[g_line_count++].assign(data, pos, piece_end - pos);
    pos = piece_end;
  }
}

bool ensure_loaded() {
  if (g_loaded) return true;
  std::string& dir = g_settings.config_dir;
  if (dir.empty()) dir = std::string(".") + PATH_SEP;
  plat_add_separator(&dir);
  // No more is read than the cache can hold, and one byte beyond it to tell that the file
  // goes on: a configuration naming an endless device costs no more than a full cache.
  constexpr size_t kMostRead = static_cast<size_t>(CFG_MAX_LINES) * CFG_LINE_PIECE + 1;
  std::string data;
  std::string reason;
  if (!plat_read_file(dir + CFG_FILE_NAME, &data, &reason, kMostRead)) {
    tts_log(TTS_LL_ERR, MSG_CFG_CANNOT_OPEN, CFG_FILE_NAME);
    tts_log(TTS_LL_ERR, MSG_REASON, reason.c_str());
    return false;
  }
  g_loaded = true;
  load_lines(data);
  return true;
}

}  // namespace

std::optional<std::string> tts_get_cfg_param(const char* key) {
  if (key == nullptr) {
    tts_log(TTS_LL_ERR, MSG_CFG_NULL_KEY);
    return std::nullopt;
  }
  if (!ensure_loaded()) return std::nullopt;
  // A line's key ends at its first "=": a key holding one names no line.
  size_t key_len = std::strlen(key);
  if (std::memchr(key, '=', key_len) != nullptr) return std::nullopt;
  for (int i = 0; i < g_line_count; ++i) {
    const std::string& line = g_lines[i];
    // The key, then "=": as the key holds no "=", that "=" is the line's first.
    if (line.size() <= key_len || line[key_len] != '=' ||
        std::memcmp(line.data(), key, key_len) != 0) {
      continue;
    }
    std::string value = line.substr(key_len + 1);
    while (!value.empty() && text_is_space(static_cast<unsigned char>(value.back()))) {
      value.pop_back();
    }
    return value;
  }
  return std::nullopt;
}

void tts_release_cfg() {
  for (std::string& line : g_lines) std::string().swap(line);
  g_line_count = 0;
  g_loaded = false;
}

// The configuration file is read once, on the first lookup that can open it, into a cache of
// at most CFG_MAX_LINES pieces; lookups search the cache.
#include "config/cfg.h"

#include <cstring>

#include "config/messages.h"
#include "config/run_context.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

// Splits the file into pieces the way a line reader with a CFG_LINE_PIECE-character buffer
// does: each line (its line feed included) in pieces of at most CFG_LINE_PIECE characters.
void load_lines(const std::string& data, CfgCache* cfg, Log& log) {
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = data.find('\n', pos);
    end = (end == std::string::npos) ? data.size() : end + 1;
    size_t piece_end = end;
    if (piece_end - pos > static_cast<size_t>(CFG_LINE_PIECE)) piece_end = pos + CFG_LINE_PIECE;
    if (cfg->line_count == CFG_MAX_LINES) {
      tts_log(log, TTS_LL_ERR, MSG_CFG_TOO_LONG, CFG_FILE_NAME);
      return;
    }
    cfg->lines[cfg->line_count++].assign(data, pos, piece_end - pos);
    pos = piece_end;
  }
}

bool ensure_loaded(RunContext& run) {
  if (run.cfg.loaded) return true;
  std::string& dir = run.settings.config_dir;
  if (dir.empty()) dir = std::string(".") + PATH_SEP;
  plat_add_separator(&dir);
  // No more is read than the cache can hold, and one byte beyond it to tell that the file
  // goes on: a configuration naming an endless device costs no more than a full cache.
  constexpr size_t kMostRead = static_cast<size_t>(CFG_MAX_LINES) * CFG_LINE_PIECE + 1;
  std::string data;
  std::string reason;
  if (!plat_read_file(dir + CFG_FILE_NAME, &data, &reason, kMostRead)) {
    tts_log(run.log, TTS_LL_ERR, MSG_CFG_CANNOT_OPEN, CFG_FILE_NAME);
    tts_log(run.log, TTS_LL_ERR, MSG_REASON, reason.c_str());
    return false;
  }
  run.cfg.loaded = true;
  load_lines(data, &run.cfg, run.log);
  return true;
}

}  // namespace

std::optional<std::string> tts_get_cfg_param(RunContext& run, const char* key) {
  if (key == nullptr) {
    tts_log(run.log, TTS_LL_ERR, MSG_CFG_NULL_KEY);
    return std::nullopt;
  }
  if (!ensure_loaded(run)) return std::nullopt;
  // A line's key ends at its first "=": a key holding one names no line.
  size_t key_len = std::strlen(key);
  if (std::memchr(key, '=', key_len) != nullptr) return std::nullopt;
  for (int i = 0; i < run.cfg.line_count; ++i) {
    const std::string& line = run.cfg.lines[i];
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

void tts_release_cfg(CfgCache& cfg) {
  for (std::string& line : cfg.lines) std::string().swap(line);
  cfg.line_count = 0;
  cfg.loaded = false;
}

// The key=value configuration file "tts_quorva.cfg" of the configuration directory. It is read
// once, on the first lookup that can open it; its lines stay cached for the rest of the run.
#pragma once

#include <array>
#include <optional>
#include <string>

constexpr const char* CFG_FILE_NAME = "tts_quorva.cfg";
constexpr int CFG_MAX_LINES = 100;     // lines held in the cache
constexpr int CFG_LINE_PIECE = 1023;   // a longer line is held as several pieces

struct RunContext;

// The file's lines as read, in pieces; empty until the first lookup that can open the file.
struct CfgCache {
  bool loaded = false;
  std::array<std::string, CFG_MAX_LINES> lines;
  int line_count = 0;
};

// The value of a key (trailing white space stripped), or nothing when the key is absent or
// the file cannot be opened. Uses and completes run.settings.config_dir, fills run.cfg on the
// first lookup and logs to run.log.
std::optional<std::string> tts_get_cfg_param(RunContext& run, const char* key);

// Frees the cached lines: the next lookup reads the file again.
void tts_release_cfg(CfgCache& cfg);

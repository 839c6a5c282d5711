// The key=value configuration file "tts_quorva.cfg" of the configuration directory. It is read
// once, on the first lookup that can open it; its lines stay cached for the rest of the run.
#pragma once

#include <optional>
#include <string>

constexpr const char* CFG_FILE_NAME = "tts_quorva.cfg";
constexpr int CFG_MAX_LINES = 100;     // lines held in the cache
constexpr int CFG_LINE_PIECE = 1023;   // a longer line is held as several pieces

// The value of a key (trailing white space stripped), or nothing when the key is absent or
// the file cannot be opened. Uses and completes g_settings.config_dir.
std::optional<std::string> tts_get_cfg_param(const char* key);

// Closes the file and frees the cached lines.
void tts_release_cfg();

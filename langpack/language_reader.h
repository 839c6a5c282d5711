// Reads the scrambled rules file (and, in mode 1, the contents file) of a language pack into
// the LanguageTable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// True when the pack was loaded; every fault is logged with its own message.
bool tts_load_language(const std::string& rules_path, const std::string& contents_path,
                       int32_t id, int32_t mode);

// Descrambles one stored line in place (positions from 0, the line's LF included).
void tts_descramble_line(char* line, size_t length);

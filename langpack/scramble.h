// The stored (scrambled) form of language files, shared by the reader and the pack tools.
// Each byte at position i of its line (from 0, the line's LF included) is shifted by
// SCRAMBLE_BASE_SHIFT + i % SCRAMBLE_PERIOD. The largest shift stays below 65, so every
// printable ASCII line reads back unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr int SCRAMBLE_BASE_SHIFT = 7;
constexpr int SCRAMBLE_PERIOD = 13;
static_assert(SCRAMBLE_BASE_SHIFT + SCRAMBLE_PERIOD - 1 < 65);

// Language files are read at most this many bytes at a time, up to and including a LF; the
// positions of a longer line restart with every read. The writer cuts its lines the same way,
// so that what it shifts lines up with what the reader shifts back.
constexpr size_t LANG_READ_LIMIT = 9999;

// Length of the read that starts at text[pos]: through the next LF, at most LANG_READ_LIMIT.
size_t tts_read_length(std::string_view text, size_t pos);

// Stores one plain line in place (the line's LF, if present, is part of it).
void tts_scramble_line(char* line, size_t length);
// The stored form of a whole plain file, line by line, positions restarting at every line.
std::string tts_scramble_text(const std::string& plain);
// The plain form of a whole stored file.
std::string tts_unscramble_text(const std::string& stored);

// Writes the sample buffer as one 8 kHz mono mu-law RIFF/WAVE file (58-byte header).
#pragma once

#include <string>

// True when the whole file was written. The file appears under its name only when complete.
bool tts_write_wav(const std::string& path);

// Writes a sample buffer as one 8 kHz mono mu-law RIFF/WAVE file (58-byte header).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "audio/sample_buffer.h"
#include "config/log.h"
#include "config/status.h"

constexpr size_t WAV_HEADER_SIZE = 58;

// The header for a file of n samples: RIFF, an 18-byte "fmt " chunk (format tag 7, G.711
// mu-law), a "fact" chunk with the sample count, and the "data" chunk header.
std::array<unsigned char, WAV_HEADER_SIZE> tts_wav_header(uint32_t n);

// True when the whole file was written. The file appears under its name only when complete. A
// failure (the step that failed, the system's reason) goes to *statuses, or to the log when
// statuses is null.
bool tts_write_wav(const SampleBuffer& buf, Log& log, const std::string& path,
                   Statuses* statuses = nullptr);

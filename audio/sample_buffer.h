// The process-wide sample buffer: the whole announcement as 8-bit mu-law samples, built in one
// buffer allocated once.
#pragma once

#include <cstdint>

constexpr int32_t SAMPLE_BUFFER_SIZE = 10000000;
// A byte is appended only while the length is at most this, so at most 9,999,998 bytes are
// ever in use.
constexpr int32_t SAMPLE_BUFFER_FILL_LIMIT = 9999997;

struct SampleBuffer {
  unsigned char* bytes;  // SAMPLE_BUFFER_SIZE bytes
  int32_t length;        // bytes in use, never below 0
};

// The one instance; its bytes are allocated on first use.
SampleBuffer& tts_sample_buffer();

// The sample buffer: the whole announcement as 8-bit mu-law samples, built in one buffer
// allocated once, when the buffer is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

constexpr int32_t SAMPLE_BUFFER_SIZE = 10000000;
// A byte is appended only while the length is at most this, so at most 9,999,998 bytes are
// ever in use.
constexpr int32_t SAMPLE_BUFFER_FILL_LIMIT = 9999997;
// Room beyond SAMPLE_BUFFER_SIZE for the recordings the prompt loader keeps whole: every
// recording read adds at most its 150 cut bytes to what is stored beyond the announcement.
constexpr int32_t SAMPLE_STORE_SLACK = 1 << 20;

// `n` bytes of the buffer from `offset`.
struct SamplePiece {
  int32_t offset;
  int32_t n;
};

struct SampleBuffer {
  SampleBuffer();
  ~SampleBuffer();
  SampleBuffer(const SampleBuffer&) = delete;
  SampleBuffer& operator=(const SampleBuffer&) = delete;

  // SAMPLE_BUFFER_SIZE + SAMPLE_STORE_SLACK bytes; only the pages written are ever touched.
  unsigned char* bytes;
  int32_t length = 0;  // bytes of the announcement, never below 0
  // The announcement as the prompt loader builds it: pieces of `bytes`, in order, adding up to
  // `pieces_length`. Each recording is read once, and a prompt spoken again is a piece of what
  // was read, never a copy. While pieces_length differs from length (the length was set from
  // outside), the announcement is the first `length` bytes.
  std::vector<SamplePiece> pieces;
  int32_t pieces_length = 0;
};

// The announcement's bytes, in order, as pieces of the buffer, appended to *parts (for the WAV
// writer, after its header).
void tts_sample_parts(const SampleBuffer& buf, std::vector<PlatBytes>* parts);
// The announcement's bytes in one text (for tests and tools).
std::string tts_sample_text(const SampleBuffer& buf);

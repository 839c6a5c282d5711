// G.711 mu-law, the sample format of every prompt recording: one byte per sample, 8000 samples
// per second. The pack builder encodes with the sound-file library (the same code that reads
// the talent's recordings); tests and measurements decode with mulaw_decode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The byte of silence (linear 0).
constexpr uint8_t MULAW_SILENCE = 0xFF;

// The 16-bit linear value a byte stands for.
constexpr int16_t mulaw_decode(uint8_t byte) {
  const int u = ~byte & 0xFF;
  int t = ((u & 0x0F) << 3) + 0x84;
  t <<= (u & 0x70) >> 4;
  return static_cast<int16_t>((u & 0x80) ? (0x84 - t) : (t - 0x84));
}

// Float samples in [-1, 1] (beyond is clipped) to mu-law bytes in *out; false (and *error)
// when the sound-file library refuses.
bool mulaw_encode_samples(const std::vector<float>& samples, std::vector<uint8_t>* out,
                          std::string* error);

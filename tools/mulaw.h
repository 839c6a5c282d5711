// G.711 mu-law, the sample format of every prompt recording: one byte per sample, 8000 samples
// per second. The pack builder encodes with it; tests decode with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The byte of silence (linear 0).
constexpr uint8_t MULAW_SILENCE = 0xFF;

namespace mulaw_detail {
// Encoder on the 14-bit magnitude scale of G.711: bias 33, segment ends 63, 127 ... 16383.
constexpr int MULAW_CLIP14 = 8159;
constexpr int MULAW_BIAS14 = 0x21;

constexpr uint8_t encode14(int v) {
  int mask = 0xFF;
  if (v < 0) {
    v = -v;
    mask = 0x7F;
  }
  if (v > MULAW_CLIP14) v = MULAW_CLIP14;
  v += MULAW_BIAS14;
  int seg = 0;
  while (seg < 8 && v > (0x3F << seg) + ((1 << seg) - 1)) ++seg;
  if (seg == 8) return static_cast<uint8_t>(0x7F ^ mask);  // beyond the last segment: its top
  const int code = (seg << 4) | ((v >> (seg + 1)) & 0x0F);
  return static_cast<uint8_t>(code ^ mask);
}

// Index = 14-bit value + 8192.
constexpr std::array<uint8_t, 16384> make_encode_table() {
  std::array<uint8_t, 16384> t{};
  for (int i = 0; i < 16384; ++i) t[static_cast<size_t>(i)] = encode14(i - 8192);
  return t;
}
}  // namespace mulaw_detail

constexpr std::array<uint8_t, 16384> MULAW_ENCODE_TABLE = mulaw_detail::make_encode_table();

// A 16-bit linear sample; rounded to the 14 bits the code carries.
constexpr uint8_t mulaw_encode(int16_t sample) {
  const int v14 = (static_cast<int>(sample) + 2) >> 2;  // 8192 at most, the table's last row + 1
  return MULAW_ENCODE_TABLE[static_cast<size_t>((v14 > 8191 ? 8191 : v14) + 8192)];
}

// The 16-bit linear value a byte stands for.
constexpr int16_t mulaw_decode(uint8_t byte) {
  const int u = ~byte & 0xFF;
  int t = ((u & 0x0F) << 3) + 0x84;
  t <<= (u & 0x70) >> 4;
  return static_cast<int16_t>((u & 0x80) ? (0x84 - t) : (t - 0x84));
}

// Float samples in [-1, 1] (beyond is clipped) to mu-law bytes.
std::vector<uint8_t> mulaw_encode_samples(const std::vector<float>& samples);

// Float samples to G.711 mu-law bytes.
#include "tools/mulaw.h"

#include <cmath>

// Scales each sample to the 16-bit range, rounds it, and encodes it with mulaw_encode.
std::vector<uint8_t> mulaw_encode_samples(const std::vector<float>& samples) {
  std::vector<uint8_t> out;
  out.reserve(samples.size());
  for (float x : samples) {
    float scaled = std::floor(x * 32768.0f + 0.5f);
    // Clip before the cast, which is undefined out of range: 1.5 scales to 49152 and becomes
    // 32767.
    if (scaled > 32767.0f) scaled = 32767.0f;
    if (scaled < -32768.0f) scaled = -32768.0f;
    out.push_back(mulaw_encode(static_cast<int16_t>(scaled)));
  }
  return out;
}

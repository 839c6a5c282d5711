// The mu-law encoder against values from an independent converter, and its agreement with the
// decoder over the whole code space.
#include "tools/mulaw.h"

#include <gtest/gtest.h>

namespace {

struct Known {
  int16_t linear;
  uint8_t code;
};

// Reference values of a widely used audio converter (rounding to 14 bits, no dither).
constexpr Known KNOWN[] = {
    {0, 0xFF},      {1, 0xFF},      {-1, 0xFF},     {2, 0xFE},      {-2, 0xFF},
    {7, 0xFE},      {8, 0xFE},      {-8, 0x7E},     {-5, 0x7E},     {100, 0xF2},
    {-100, 0x72},   {1000, 0xCE},   {-1000, 0x4E},  {4000, 0xAF},   {-4000, 0x2F},
    {8159, 0x9F},   {12345, 0x97},  {-12345, 0x17}, {30000, 0x82},  {32124, 0x80},
    {32635, 0x80},  {32767, 0x80},  {-32124, 0x00}, {-32768, 0x00},
};

TEST(Mulaw, EncodesKnownValues) {
  for (const Known& k : KNOWN) {
    EXPECT_EQ(mulaw_encode(k.linear), k.code) << "linear " << k.linear;
  }
}

TEST(Mulaw, DecodesTheEnds) {
  EXPECT_EQ(mulaw_decode(0xFF), 0);
  EXPECT_EQ(mulaw_decode(0x7F), 0);
  EXPECT_EQ(mulaw_decode(0x80), 32124);
  EXPECT_EQ(mulaw_decode(0x00), -32124);
}

TEST(Mulaw, EveryCodeEncodesBackToItself) {
  for (int b = 0; b < 256; ++b) {
    const uint8_t code = static_cast<uint8_t>(b);
    const uint8_t expected = code == 0x7F ? 0xFF : code;  // negative zero is written as zero
    EXPECT_EQ(mulaw_encode(mulaw_decode(code)), expected) << "code " << b;
  }
}

TEST(Mulaw, EncodingIsMonotonic) {
  int previous = mulaw_decode(mulaw_encode(-32768));
  for (int s = -32767; s <= 32767; ++s) {
    const int decoded = mulaw_decode(mulaw_encode(static_cast<int16_t>(s)));
    ASSERT_GE(decoded, previous) << "linear " << s;
    previous = decoded;
  }
}

TEST(Mulaw, FloatSamplesAreScaledAndClipped) {
  const std::vector<uint8_t> out = mulaw_encode_samples({0.0f, 1.5f, -1.5f, 1000.0f / 32768.0f});
  EXPECT_EQ(out, (std::vector<uint8_t>{0xFF, 0x80, 0x00, 0xCE}));
}

}  // namespace

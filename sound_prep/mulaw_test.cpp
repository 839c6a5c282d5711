// The mu-law encoder against values from an independent converter, and its agreement with the
// decoder over the whole code space.
#include "sound_prep/mulaw.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> encode(const std::vector<int>& linear) {
  std::vector<float> samples;
  for (int v : linear) samples.push_back(static_cast<float>(v) / 32768.0f);
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(mulaw_encode_samples(samples, &out, &error)) << error;
  EXPECT_EQ(out.size(), linear.size());
  return out;
}

struct Known {
  int linear;
  uint8_t code;
};

// Reference values of a widely used audio converter. The library scales by 32767 rather than
// 32768 and keeps the sign of the smallest negative values (0x7F, negative zero, which decodes
// to 0 like 0xFF), so 2 (0xFE there) and -1 and -2 (0xFF there) are not among them.
constexpr Known KNOWN[] = {
    {0, 0xFF},      {1, 0xFF},      {7, 0xFE},
    {8, 0xFE},      {-8, 0x7E},     {-5, 0x7E},     {100, 0xF2},    {-100, 0x72},
    {1000, 0xCE},   {-1000, 0x4E},  {4000, 0xAF},   {-4000, 0x2F},  {8159, 0x9F},
    {12345, 0x97},  {-12345, 0x17}, {30000, 0x82},  {32124, 0x80},  {32635, 0x80},
    {32767, 0x80},  {-32124, 0x00}, {-32768, 0x00},
};

TEST(Mulaw, EncodesKnownValues) {
  std::vector<int> linear;
  for (const Known& k : KNOWN) linear.push_back(k.linear);
  const std::vector<uint8_t> codes = encode(linear);
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i], KNOWN[i].code) << "linear " << KNOWN[i].linear;
  }
}

TEST(Mulaw, DecodesTheEnds) {
  EXPECT_EQ(mulaw_decode(0xFF), 0);
  EXPECT_EQ(mulaw_decode(0x7F), 0);
  EXPECT_EQ(mulaw_decode(0x80), 32124);
  EXPECT_EQ(mulaw_decode(0x00), -32124);
}

TEST(Mulaw, EveryCodeEncodesBackToItself) {
  std::vector<int> linear;
  for (int b = 0; b < 256; ++b) linear.push_back(mulaw_decode(static_cast<uint8_t>(b)));
  const std::vector<uint8_t> codes = encode(linear);
  for (int b = 0; b < 256; ++b) {
    const uint8_t expected = b == 0x7F ? 0xFF : static_cast<uint8_t>(b);  // -0 is written as 0
    EXPECT_EQ(codes[static_cast<size_t>(b)], expected) << "code " << b;
  }
}

TEST(Mulaw, EncodingIsMonotonicAndClips) {
  std::vector<int> linear;
  for (int s = -32768; s <= 32767; ++s) linear.push_back(s);
  const std::vector<uint8_t> codes = encode(linear);
  int previous = mulaw_decode(codes[0]);
  for (size_t i = 1; i < codes.size(); ++i) {
    const int decoded = mulaw_decode(codes[i]);
    ASSERT_GE(decoded, previous) << "linear " << linear[i];
    previous = decoded;
  }
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_TRUE(mulaw_encode_samples({0.0f, 1.5f, -1.5f, 1000.0f / 32768.0f}, &out, &error));
  EXPECT_EQ(out, (std::vector<uint8_t>{0xFF, 0x80, 0x00, 0xCE}));
  ASSERT_TRUE(mulaw_encode_samples({}, &out, &error));
  EXPECT_TRUE(out.empty());
}

}  // namespace

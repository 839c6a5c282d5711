/*
 * Checks the integer parsers against a table of signs, blanks, stray characters and range limits,
 * and the character classes against bytes outside ASCII.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

TEST(TextToInt, Rule) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"12", 12},          {"  -7x", -7},     {"+5", 5},          {"\t\n 3", 3},
      {"abc", 0},          {"", 0},           {"-", 0},           {"+-1", 0},
      {"007", 7},          {"12ab", 12},      {" - 4", 0},        {"05", 5},
      {"2147483647", 2147483647},             {"-2147483648", INT32_MIN},
      {"99999999999999999999", INT32_MAX},    {"-99999999999999999999", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(text_to_int(c.text), c.expected) << c.text;
  // Above the 32-bit maximum, so this holds only while the 64-bit form does not clamp to int32_t.
  EXPECT_EQ(text_to_int64("4294967295"), 4294967295LL);
  EXPECT_EQ(text_to_int64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(text_to_int64("99999999999999999999999"), INT64_MAX);
}

TEST(TextClasses, HighBytesBelongToNoClass) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never reach 256.
  for (int c = 128; c < 256; ++c) {
    EXPECT_FALSE(text_is_space(static_cast<unsigned char>(c)));
    EXPECT_FALSE(text_is_digit(static_cast<unsigned char>(c)));
    EXPECT_FALSE(text_is_letter(static_cast<unsigned char>(c)));
  }
  for (char c : std::string(" \t\n\v\f\r")) EXPECT_TRUE(text_is_space(c));
}

/*
 * These tests pin down the contracts of the text helpers mainly through tables of input and
 * expected result. The lenient integer readers must turn bad input into 0 or a bound, while the
 * strict reader must refuse it and leave its output as it was. The line readers are driven as
 * their callers drive them, with one position carried from call to call until they return false,
 * and what they yield is gathered into one string so that a single comparison checks content,
 * order and count.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

// Only one sign is taken and digits must follow it at once, so "+-1" and " - 4" both give 0.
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
  EXPECT_EQ(text_to_int64("4294967295"), 4294967295LL);
  // The lowest value itself must be read exactly, not merely reached by saturation.
  EXPECT_EQ(text_to_int64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(text_to_int64("99999999999999999999999"), INT64_MAX);
}

TEST(TextClasses, HighBytesBelongToNoClass) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int c = 128; c < 256; ++c) {
    EXPECT_FALSE(text_is_space(static_cast<unsigned char>(c)));
    EXPECT_FALSE(text_is_digit(static_cast<unsigned char>(c)));
    EXPECT_FALSE(text_is_letter(static_cast<unsigned char>(c)));
  }
  for (char c : std::string(" \t\n\v\f\r")) EXPECT_TRUE(text_is_space(c));
}

TEST(TextParseInt, Table) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"0", true, 0},      {"42", true, 42},    {"+7", true, 7},      {"-7", true, -7},
      {"007", true, 7},    {"", false, 0},      {"+", false, 0},      {"-", false, 0},
      {"abc", false, 0},   {"1x", false, 0},    {" 1", false, 0},     {"1 ", false, 0},
      {"+-1", false, 0},   {"--1", false, 0},   {"1.5", false, 0},    {"0x10", false, 0},
      {"2147483647", true, INT32_MAX},          {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},                 {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // No row expects 12345, so a write to v on a refused text shows up.
    int32_t v = 12345;
    EXPECT_EQ(text_parse_int(c.text, INT32_MIN, INT32_MAX, &v), c.ok) << "[" << c.text << "]";
    EXPECT_EQ(v, c.ok ? c.value : 12345) << "[" << c.text << "]";
  }
}

TEST(TextParseInt, Range) {
  int32_t v = 0;
  EXPECT_TRUE(text_parse_int("1", 1, 3, &v));
  EXPECT_TRUE(text_parse_int("3", 1, 3, &v));
  EXPECT_FALSE(text_parse_int("0", 1, 3, &v));
  EXPECT_FALSE(text_parse_int("4", 1, 3, &v));
  // The last accepted text was "3"; the refused "0" and "4" must not have replaced it.
  EXPECT_EQ(v, 3);
}

// The 64-bit reading, for counts past the 32-bit range.
TEST(TextParseInt, SixtyFourBits) {
  int64_t v = 0;
  EXPECT_TRUE(text_parse_int("999999999999", int64_t{1}, int64_t{999999999999}, &v));
  EXPECT_EQ(v, 999999999999);
  EXPECT_FALSE(text_parse_int("1000000000000", int64_t{1}, int64_t{999999999999}, &v));
  // One past INT64_MAX: refused here, where text_to_int64 would saturate.
  EXPECT_FALSE(text_parse_int("9223372036854775808", INT64_MIN, INT64_MAX, &v));
  EXPECT_EQ(v, 999999999999);
}

TEST(TextTrimBlanks, SpaceTabAndCarriageReturnAtEitherEnd) {
  EXPECT_EQ(text_trim_blanks(" \t uno dos\r\t "), "uno dos");
  EXPECT_EQ(text_trim_blanks("\nuno\n"), "\nuno\n");  // a line feed ends a line, it is no blank
  EXPECT_EQ(text_trim_blanks(" \r\t"), "");
}

TEST(TextNextLine, LinesWithoutTheirLineFeeds) {
  for (const auto& [text, lines] : std::vector<std::pair<std::string, std::string>>{
           {"a\nbc\n", "[a][bc]"}, {"a\n\nlast", "[a][][last]"}, {"", ""}, {"\n", "[]"}}) {
    // The brackets make an empty line visible as "[]", distinct from no line at all.
    std::string seen;
    size_t pos = 0;
    for (std::string_view line; text_next_line(text, &pos, &line);) {
      seen += "[" + std::string(line) + "]";
    }
    EXPECT_EQ(seen, lines) << text;
  }
}

TEST(TextNextContentLine, SkipsBlankAndCommentLinesAndCountsThem) {
  const std::string text = "\n  # note\n \tkey = v \r\n\r\n#x\nlast";
  size_t pos = 0;
  int number = 0;
  std::string seen;
  for (std::string_view line, raw; text_next_content_line(text, &pos, &number, &line, &raw);) {
    seen += std::to_string(number) + "[" + std::string(line) + "|" + std::string(raw) + "]";
  }
  EXPECT_EQ(seen, "3[key = v| \tkey = v \r]6[last|last]");
  EXPECT_EQ(number, 6);
}

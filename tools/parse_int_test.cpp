// The tools' integer parser: what it takes, what it refuses, and the range.
#include "tools/parse_int.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks parse_int through a table of texts over the full 32-bit range, then at the edges of a
// narrow one. Accepted texts must give their value, and refused ones must leave the caller's
// variable alone.
TEST(ParseInt, Table) {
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
    // No row expects 12345, so finding it afterwards proves that a refusal wrote nothing.
    int32_t v = 12345;
    EXPECT_EQ(parse_int(c.text, INT32_MIN, INT32_MAX, &v), c.ok) << "[" << c.text << "]";
    EXPECT_EQ(v, c.ok ? c.value : 12345) << "[" << c.text << "]";
  }
}

TEST(ParseInt, Range) {
  int32_t v = 0;
  EXPECT_TRUE(parse_int("1", 1, 3, &v));
  EXPECT_TRUE(parse_int("3", 1, 3, &v));
  EXPECT_FALSE(parse_int("0", 1, 3, &v));
  EXPECT_FALSE(parse_int("4", 1, 3, &v));
  // The 3 comes from the last accepted call; the two refusals after it did not touch it.
  EXPECT_EQ(v, 3);
}

}  // namespace

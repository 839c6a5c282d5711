// The HTML escaper, case by case.
#include "driver/html_escape.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(HtmlEscape, ReplacesMarkupAndKeepsEveryOtherByte) {
  struct Case {
    std::string_view in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"plain text 123", "plain text 123"},
      {"a<b>&\"c", "a&lt;b&gt;&amp;&quot;c"},
      {"&amp;", "&amp;amp;"},  // already escaped text is escaped again
      {"it's", "it's"},        // attributes stand between double quotes
      {"\xc3\xb1 \x7f\x01", "\xc3\xb1 \x7f\x01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tts_html_escape(c.in), c.out) << c.in;
  }
}

// Runs of kept bytes are copied whole: on random texts dense with markup, and appended after
// text already there, the output is that of replacing byte by byte.
TEST(HtmlEscape, RunsAsByteByByte) {
  const auto byte_by_byte = [](std::string_view text) {
    std::string out;
    for (char c : text) {
      switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
      }
    }
    return out;
  };
  const char bytes[] = {'&', '<', '>', '"', 'a', ' ', '\0', '\xc3', '\xb1', ';'};
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 40, ' ');
    for (char& c : text) c = random() % 3 ? bytes[random() % std::size(bytes)] : 'x';
    ASSERT_EQ(tts_html_escape(text), byte_by_byte(text)) << text;
    std::string appended = "head";
    tts_html_escape_append(text, &appended);
    ASSERT_EQ(appended, "head" + byte_by_byte(text)) << text;
  }
}

}  // namespace

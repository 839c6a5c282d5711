// The HTML escaper, case by case.
#include "driver/html_escape.h"

#include <gtest/gtest.h>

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

}  // namespace

// JSON strings: every byte sequence comes out as valid UTF-8 text a strict parser takes.
#include "web/json.h"

#include <gtest/gtest.h>

namespace web {
namespace {

TEST(JsonString, IllFormedUtf8BecomesOneReplacementPerByte) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;  // between the quotes
  } cases[] = {
      {"ascii and escapes", "a\"\\\n<&>\x01\x7f", "a\\\"\\\\\\n\\u003c\\u0026\\u003e\\u0001\\u007f"},
      {"two, three and four bytes", "\xc3\xb1\xe2\x82\xac\xf0\x9f\x98\x80",
       "\xc3\xb1\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
      {"overlong two bytes", "\xc0\x80", "\\ufffd\\ufffd"},
      {"overlong C1", "\xc1\xbf", "\\ufffd\\ufffd"},
      {"overlong three bytes", "\xe0\x80\xaf", "\\ufffd\\ufffd\\ufffd"},
      {"overlong four bytes", "\xf0\x8f\xbf\xbf", "\\ufffd\\ufffd\\ufffd\\ufffd"},
      {"surrogate", "\xed\xa0\x80", "\\ufffd\\ufffd\\ufffd"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},
      {"lead F5", "\xf5\x80\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},
      {"lead F7", "\xf7\xbf\xbf\xbf", "\\ufffd\\ufffd\\ufffd\\ufffd"},
      {"lead FF", "\xff", "\\ufffd"},
      {"lone continuation", "\x80x", "\\ufffdx"},
      {"cut short", "\xe2\x82", "\\ufffd\\ufffd"},
      {"bad continuation", "\xc3(", "\\ufffd("},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(json_string(c.in), "\"" + c.out + "\"") << c.what;
  }
}

}  // namespace
}  // namespace web

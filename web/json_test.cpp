// JSON strings: every byte sequence comes out as valid UTF-8 text a strict parser takes.
#include "web/json.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <utility>

namespace web {
namespace {

TEST(JsonString, IllFormedUtf8BecomesOneReplacementPerByte) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;  // between the quotes
  } cases[] = {
      {"ascii and escapes", "a\"\\\n<&>\x01\x7f", "a\\\"\\\\\\n\\u003c\\u0026\\u003e\\u0001\\u007f"},
      {"other controls", "\r\t\x1f ~", "\\r\\t\\u001f ~"},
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
  // A long text: every special byte, and sequences, fall across every point of the blocks
  // compared at once and of the output's buffer.
  const std::pair<const char*, const char*> specials[] = {
      {"<", "\\u003c"}, {">", "\\u003e"}, {"&", "\\u0026"}, {"\\", "\\\\"},
      {"\"", "\\\""}, {"\x7f", "\\u007f"}, {"\x01", "\\u0001"}, {"\n", "\\n"},
      {"\xc3\xb1", "\xc3\xb1"}, {"\xff", "\\ufffd"}};
  std::string in, out;
  for (size_t i = 0; i < 700; ++i) {
    const auto& [raw, escaped] = specials[i % std::size(specials)];
    in += std::string(i % 37, 'a') + raw;
    out += std::string(i % 37, 'a') + escaped;
  }
  EXPECT_EQ(json_string(in), "\"" + out + "\"");
}

// Six decimals as printf writes them into 32 bytes (a number too long for them is cut).
TEST(JsonWriter, NumbersAsPrintfWritesThem) {
  for (double v : {0.0, -0.0, 0.1, 0.05, 0.0000005, 0.0000015, 1234.5678905, 268435.455875,
                   -3.25, 1e20, 1e40}) {
    char want[32];
    std::snprintf(want, sizeof want, "%.6f", v);
    EXPECT_EQ(JsonWriter('{').num("s", v).done(), "{\"s\":" + std::string(want) + "}") << v;
  }
}

}  // namespace
}  // namespace web

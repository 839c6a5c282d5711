// JSON strings: every byte sequence comes out as valid UTF-8 text a strict parser takes; HTML
// inside them as the JSON string of the same HTML.
#include "web/json.h"
#include "web/html_out.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>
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

// HTML written inside a JSON string, piece by piece, is the JSON string of the same HTML written
// as it is: for markup, for text escaped both ways at once, and for pieces that end or start
// within a UTF-8 sequence (markup stands between two such pieces, as in every page) or cross the
// output's buffer anywhere.
TEST(HtmlOut, InJsonAsTheJsonStringOfTheHtml) {
  const char* bytes[] = {"<", ">", "&", "\"", "\\", "\n", "\t", "\x01", "\x7f", "a", " ",
                         "\xc3", "\xb1", "\xe2\x82\xac", "\xf0\x9f", "\x98\x80", "\xff"};
  std::mt19937 random(30);
  const auto text = [&] {
    std::string t;
    for (size_t n = random() % 24; n > 0; --n) {
      t += random() % 2 ? std::string(random() % 20, 'x') : bytes[random() % std::size(bytes)];
    }
    return t;
  };
  for (int round = 0; round < 500; ++round) {
    std::string html, json;
    HtmlOut as_html(&html, false), in_json(&json, true);
    for (size_t pieces = random() % 12; pieces > 0; --pieces) {
      const std::string t = text();
      switch (random() % 3) {
        case 0:
          as_html.tag("<p class=\"a\">\n"_markup);
          in_json.tag("<p class=\"a\">\n"_markup);
          break;
        case 1:
          as_html.text(t).tag(">"_markup);
          in_json.text(t).tag(">"_markup);
          break;
        default:
          as_html.markup(t).tag(">"_markup);
          in_json.markup(t).tag(">"_markup);
      }
    }
    ASSERT_EQ("\"" + json + "\"", json_string(html)) << html;
  }
}

// Objects and arrays opened in place read as those made apart and put in as JSON text.
TEST(JsonWriter, NestedInPlaceAsMadeApart) {
  JsonWriter in_place('{');
  in_place.str("a", "x").open("b", '[');
  in_place.open_item('{').integer("n", 1).close().open_item('[').close().string_item("s");
  in_place.close().open("c", '{').close().boolean("d", true);
  const std::string apart =
      JsonWriter('{')
          .str("a", "x")
          .raw("b", JsonWriter('[')
                        .item(JsonWriter('{').integer("n", 1).done())
                        .item(JsonWriter('[').done())
                        .item(json_string("s"))
                        .done())
          .raw("c", JsonWriter('{').done())
          .boolean("d", true)
          .done();
  EXPECT_EQ(in_place.done(), apart);
  EXPECT_EQ(apart, "{\"a\":\"x\",\"b\":[{\"n\":1},[],\"s\"],\"c\":{},\"d\":true}");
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

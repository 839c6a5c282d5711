// Form decoding: escapes, separators, broken input.
#include "web/form_decode.h"

#include <gtest/gtest.h>

namespace web {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs decode(std::string_view text, bool* ok) {
  std::vector<FormField> fields;
  *ok = form_decode(text, &fields);
  Pairs out;
  for (const FormField& f : fields) out.emplace_back(f.name, f.value);
  return out;
}

TEST(FormDecode, DecodesEscapesAndSeparators) {
  struct Case {
    const char* text;
    Pairs want;
  } cases[] = {
      {"", {}},
      {"message=MENSAJES+2%7C1%7C3&mode=0", {{"message", "MENSAJES 2|1|3"}, {"mode", "0"}}},
      {"a=%22%3C%3E%26%27%24%28id%29%60", {{"a", "\"<>&'$(id)`"}}},
      {"a=%c3%b1%C3%B1", {{"a", "\xc3\xb1\xc3\xb1"}}},  // either case of hex digits
      {"a=1%2B1+%3D+2", {{"a", "1+1 = 2"}}},            // an escaped "+" stays a plus
      {"a=x%3Dy%26z=w", {{"a", "x=y&z=w"}}},            // escaped separators are text
      {"a=b=c", {{"a", "b=c"}}},                        // only the first "=" splits
      {"&&a=1&&", {{"a", "1"}}},                        // empty pieces skipped
      {"flag&b=", {{"flag", ""}, {"b", ""}}},           // no "=" or nothing after it
      {"my+name=v", {{"my name", "v"}}},                // names are decoded too
      {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},            // duplicates kept, in order
      {"a=%0A%09", {{"a", "\n\t"}}},
  };
  for (const Case& c : cases) {
    bool ok = false;
    EXPECT_EQ(decode(c.text, &ok), c.want) << c.text;
    EXPECT_TRUE(ok) << c.text;
  }
}

TEST(FormDecode, RefusesBrokenEscapesAndNul) {
  const char* bad[] = {"a=%",   "a=%4",  "a=%4g",   "a=%g4",    "a=100%",
                       "%zz=1", "a=%00", "a=x%00y", "ok=1&a=%2"};
  for (const char* text : bad) {
    std::vector<FormField> fields{{"stale", "value"}};
    EXPECT_FALSE(form_decode(text, &fields)) << text;
    EXPECT_TRUE(fields.empty()) << text;
  }
  std::vector<FormField> fields;
  EXPECT_FALSE(form_decode(std::string_view("a=x\0y", 5), &fields));
}

}  // namespace
}  // namespace web

/*
 * Feeds short texts to key_value_lines and compares the settings, flattened to one string by
 * shown, along with the result and the reported line number.
 */
#include "config/key_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Brackets make blanks left around a key or value visible in a comparison.
std::string shown(const std::vector<KeyValueLine>& lines) {
  std::string s;
  for (const KeyValueLine& l : lines) {
    s += std::to_string(l.line) + ":[" + std::string(l.key) + "]=[" + std::string(l.value) + "] ";
  }
  return s;
}

TEST(KeyValue, ReadsSettingsSkippingBlankAndCommentLines) {
  const struct {
    const char* text;
    const char* settings;
  } cases[] = {
      {"code=es-mx\nid=3\n", "1:[code]=[es-mx] 2:[id]=[3] "},
      {"# a comment\n\n  \t\r\nid = 3 \r\n", "4:[id]=[3] "},
      {" \tcarrier = Diga {} = ya\t\n", "1:[carrier]=[Diga {} = ya] "},
      {"empty=\n=value\nlast=no line feed", "1:[empty]=[] 2:[]=[value] 3:[last]=[no line feed] "},
      {"  # indented comment\nk=v", "2:[k]=[v] "},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::vector<KeyValueLine> lines;
    int bad = 0;
    ASSERT_TRUE(key_value_lines(c.text, &lines, &bad)) << c.text;
    EXPECT_EQ(shown(lines), c.settings) << c.text;
  }
}

TEST(KeyValue, ALineWithoutEqualsIsReportedByItsNumberOrSkipped) {
  std::vector<KeyValueLine> lines;
  int bad = 0;
  EXPECT_FALSE(key_value_lines("# x\nid=1\nvoice\nrate=1\n", &lines, &bad));
  EXPECT_EQ(bad, 3);
  EXPECT_EQ(shown(lines), "2:[id]=[1] ");
  EXPECT_TRUE(key_value_lines("# x\nid=1\nvoice\nrate=1\n", &lines, nullptr));
  EXPECT_EQ(shown(lines), "2:[id]=[1] 4:[rate]=[1] ");
}

}  // namespace

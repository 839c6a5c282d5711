// Splitting files into lines, as the manifest, pack.cfg and source readers see them.
#include "pack_build/pack_util.h"

#include <gtest/gtest.h>

#include "langpack/language_reader.h"

#include <string>
#include <vector>

namespace {

TEST(PackLines, LastLineWithOrWithoutNewline) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\nb\n", {"a\r", "b"}},  // a CR stays: callers decide what it means
  };
  for (const Case& c : cases) EXPECT_EQ(pack_lines(c.text), c.lines) << c.text;
}

TEST(PackSourceLines, DropTheCrBeforeEachLineFeed) {
  std::vector<std::string> lines;
  std::string error;
  ASSERT_TRUE(pack_source_lines_within("t.txt", "a\r\n\r\nb\rc\r", &lines, &error)) << error;
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "b\rc"}));
  EXPECT_EQ(pack_line_error("pack.cfg", 3, "bad value"), "pack.cfg:3: bad value");
}

// The line bound of every source: a line of exactly LANG_LINE_LIMIT bytes (its CR LF not
// counted) is taken, one byte more is refused with its place.
TEST(PackSourceLines, CheckedLinesStopAtTheLineBound) {
  const std::string most(LANG_LINE_LIMIT, 'x');
  std::vector<std::string> lines;
  std::string error;
  ASSERT_TRUE(pack_source_lines_within("t.txt", "a\n" + most + "\r\n", &lines, &error)) << error;
  EXPECT_EQ(lines, (std::vector<std::string>{"a", most}));
  EXPECT_FALSE(pack_source_lines_within("t.txt", "a\n\n" + most + "y\n", &lines, &error));
  EXPECT_EQ(error, "t.txt:3: line longer than 1022 bytes");
  EXPECT_TRUE(lines.empty());
  // Checked without a list, the same bound and place.
  EXPECT_TRUE(pack_source_lines_within("t.txt", "a\n" + most + "\r\n", nullptr, &error));
  error.clear();
  EXPECT_FALSE(pack_source_lines_within("t.txt", "a\n\n" + most + "y\n", nullptr, &error));
  EXPECT_EQ(error, "t.txt:3: line longer than 1022 bytes");
}

}  // namespace

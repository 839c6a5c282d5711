// Splitting files into lines, as the manifest, pack.cfg and source readers see them.
#include "tools/pack_util.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(pack_source_lines("a\r\n\r\nb\rc\r"), (std::vector<std::string>{"a", "", "b\rc"}));
  EXPECT_EQ(pack_line_error("pack.cfg", 3, "bad value"), "pack.cfg:3: bad value");
}

}  // namespace

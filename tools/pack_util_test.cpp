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

}  // namespace

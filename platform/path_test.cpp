// The path joiner: one separator between directory and name, whatever the directory ends with.
#include "platform/path.h"

#include <gtest/gtest.h>

namespace {

TEST(PathJoin, Table) {
  struct Case {
    const char* dir;
    const char* name;
    const char* expected;
  } cases[] = {
      {"a", "b", "a/b"},        {"a/", "b", "a/b"},     {"a\\", "b", "a\\b"},
      {"", "b", "b"},           {"/", "b", "/b"},       {"a/b", "c.wav", "a/b/c.wav"},
      {"a", "", "a/"},          {"a", "/etc/x", "a//etc/x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat_path_join(c.dir, c.name), c.expected) << c.dir << " + " << c.name;
  }
}

}  // namespace

// Helpers for the US English verbaliser tests: prompt texts compared as lists of names, so that
// a test does not depend on where the blanks stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace en_us_test {

inline std::vector<std::string> names(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t begin = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > begin) out.emplace_back(text.substr(begin, i - begin));
  }
  return out;
}

}  // namespace en_us_test

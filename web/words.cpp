// Splitting a line of text at its blanks.
#include "web/words.h"

namespace web {

std::vector<WordSpan> blank_separated_words(std::string_view text) {
  std::vector<WordSpan> words;
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = text.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    size_t end = text.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back({start, end - start});
    pos = end;
  }
  return words;
}

}  // namespace web

// The words of a line of text: the runs between blanks (spaces and tabs).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace web {

struct WordSpan {
  size_t at = 0;      // where the word starts in the text
  size_t length = 0;  // and its length (never 0)
};

// The text's words, in order.
std::vector<WordSpan> blank_separated_words(std::string_view text);

}  // namespace web

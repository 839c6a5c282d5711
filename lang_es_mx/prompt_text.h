// Building prompt texts: prompt names separated by single blanks.
#pragma once

#include <string>
#include <string_view>

namespace es_mx {

// Appends one prompt name, with a blank before it when the text already holds something.
inline void append_prompt(std::string* text, std::string_view name) {
  if (!text->empty() && text->back() != ' ') text->push_back(' ');
  text->append(name);
}

// True for a text that is empty or made of blanks (" ") only; verbalisers hand such a value
// back unchanged.
inline bool is_blank_text(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace es_mx

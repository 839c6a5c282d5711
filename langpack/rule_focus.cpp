// The engine looks for rule names in the message trimmed, with its white space made into
// spaces and its quoted parts replaced by "<<n>>" placeholders. A name holds no space, so
// where it occurs outside a placeholder its bytes stand unchanged in the caller's message
// (a name holding other white space occurs nowhere); where it overlaps a placeholder it holds
// "<" or ">", or lies within the placeholder's number and so is all digits. Placeholders stand
// only where the message held a quote.
#include "langpack/rule_focus.h"

#include "platform/text.h"

bool RuleFocus::can_occur(std::string_view name) const {
  if (message_.find(name) != std::string::npos || name == LANG_DEFAULT_RULE) return true;
  if (!quoted_) return false;
  bool digits = !name.empty();
  for (char c : name) {
    if (c == '<' || c == '>') return true;
    digits = digits && text_is_digit(static_cast<unsigned char>(c));
  }
  return digits;
}

bool RuleFocus::passes_over(std::string_view line) const {
  // An accepted line has its separator before any comment, so the first ":" of the whole line
  // ends its left side; words there are separated by spaces alone.
  std::string_view left = line.substr(0, line.find(':'));
  if (left.size() == line.size()) return true;  // no separator: rejected
  while (!left.empty()) {
    const size_t start = left.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    left.remove_prefix(start);
    const std::string_view word = left.substr(0, left.find(' '));
    if (word.front() != '<') return !can_select(word);
    left.remove_prefix(word.size());
  }
  return true;  // no name: rejected
}

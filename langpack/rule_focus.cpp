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

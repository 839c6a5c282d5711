// What makes an answer a warning although a sound is made: words no slot took, curly quotes
// that group nothing, the DEFAULT apology instead of a rule, and recordings the pack lacks.
// Each warning names what it is about, the word or the prompt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "web/texts.h"

namespace web {

struct AnswerWarning {
  std::string kind;    // "unused_word", "curly_quotes", "default_rule", "missing_recording"
  std::string word;    // the message word it is about ("" for a prompt's)
  std::string prompt;  // the prompt without a recording ("" for a word's)
  std::string text;    // the sentence for the visitor
};

// The warnings of an explanation of the message in a mode. Missing recordings count in mode 0
// only: the other modes replace recordings by texts on purpose.
std::vector<AnswerWarning> answer_warnings(Lang lang, const Explanation& ex,
                                           const std::string& message, int32_t mode);

}  // namespace web

// Warnings from the explanation's values: the skipped words, the rule chosen, each prompt's file.
#include "web/warnings.h"

#include <set>
#include <string_view>

#include "audio/prompt_loader.h"
#include "web/words.h"

namespace web {
namespace {

// Turns an explanation's values into the warnings that go with an answer. answer_warnings adds
// them in a fixed order: the default rule, the skipped words with their quotes, then in mode 0 the
// prompts without a file. An explanation that was not translated gives none.
constexpr std::string_view CURLY_QUOTES[] = {"\xe2\x80\x9c", "\xe2\x80\x9d", "\xe2\x80\x9e",
                                             "\xc2\xab", "\xc2\xbb"};

bool has_curly_quote(std::string_view word) {
  for (std::string_view q : CURLY_QUOTES) {
    if (word.find(q) != std::string_view::npos) return true;
  }
  return false;
}

// A message that is empty or only blanks has no words[0] to read, so it gives "".
std::string first_word(const std::string& message) {
  const std::vector<WordSpan> words = blank_separated_words(message);
  return words.empty() ? "" : message.substr(words[0].at, words[0].length);
}

}  // namespace

std::vector<AnswerWarning> answer_warnings(Lang lang, const Explanation& ex,
                                           const std::string& message, int32_t mode) {
  std::vector<AnswerWarning> out;
  if (!ex.translated) return out;
  if (ex.default_rule) {
    const std::string w = first_word(message);
    out.push_back({"default_rule", w, "", tr(lang, Txt::WARN_DEFAULT)});
  }
  bool curly = false;
  for (const std::string& w : ex.skipped_words) {
    // Under DEFAULT every word is skipped: the one warning above says so.
    if (!ex.default_rule) {
      out.push_back({"unused_word", w, "", tr(lang, Txt::WARN_UNUSED_WORD, {w, ex.rule_name})});
    }
    // Outside the default-rule check on purpose of order: quotes are looked for under either rule,
    // and the first word with one gives the only such warning.
    if (!curly && has_curly_quote(w)) {
      curly = true;
      out.push_back({"curly_quotes", w, "", tr(lang, Txt::WARN_CURLY_QUOTES)});
    }
  }
  if (mode == 0) {
    std::set<std::string> seen;
    for (const ExplainedPrompt& p : ex.prompts) {
      const std::string name = tts_prompt_base_name(p.entry);
      // The name is inserted only when the file is empty, so a prompt used three times without a
      // recording is reported once.
      if (!p.file.empty() || !seen.insert(name).second) continue;
      out.push_back({"missing_recording", "", name, tr(lang, Txt::WARN_MISSING, {name})});
    }
  }
  return out;
}

}  // namespace web

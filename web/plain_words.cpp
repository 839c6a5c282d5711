// A table of message shapes: a head, the "[A]" and "[B]" values taken from the line, and the
// text that says the same to someone who has not read the engine. The heads are those of the
// system's own texts (config/messages.h).
#include "web/plain_words.h"

#include <string_view>

#include "config/messages.h"

namespace web {
namespace {

struct Shape {
  std::string_view head;  // the message starts with this
  Txt text;               // {1} and {2}: the message's first and second bracketed values
};

// The "[x]" parts of a message, in order.
std::string bracketed(std::string_view m, size_t nth) {
  size_t pos = 0;
  for (size_t i = 0;; ++i) {
    const size_t open = m.find('[', pos);
    if (open == std::string_view::npos) return "";
    const size_t close = m.find(']', open + 1);
    if (close == std::string_view::npos) return "";
    if (i == nth) return std::string(m.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
}

constexpr std::string_view WRONG_WORD_HEAD = message_head(MSG_WRONG_WORD);

constexpr Shape SHAPES[] = {
    {message_head(MSG_PROMPT_MISSING), Txt::PLAIN_NO_RECORDING},
    {message_head(MSG_NO_MATCH_WORD), Txt::PLAIN_NO_MATCH_WORD},
    {WRONG_WORD_HEAD, Txt::PLAIN_WRONG_WORD},
    {message_head(MSG_TRANSLATE_UNMATCHED), Txt::PLAIN_UNMATCHED},
    {message_head(MSG_NO_RULE_FOUND), Txt::PLAIN_NO_RULE},
    {message_head(MSG_TRANSLATE_EMPTY), Txt::PLAIN_EMPTY},
    {message_head(MSG_TRANSLATE_TOO_LONG), Txt::PLAIN_TOO_LONG},
    {message_head(MSG_CLEAR_STRING_TOO_LONG), Txt::PLAIN_TOO_LONG},
    {message_head(MSG_TEMPLATE_QUOTES), Txt::PLAIN_QUOTES},
    {message_head(MSG_TEMPLATE_FORBIDDEN), Txt::PLAIN_FORBIDDEN},
    {message_head(MSG_WRONG_DATE), Txt::PLAIN_DATE},
    {message_head(MSG_WRONG_ANNOUNCE), Txt::PLAIN_ANNOUNCE},
    {message_head(MSG_OLD_ANNOUNCE), Txt::PLAIN_OLD_ANNOUNCE},
    {message_head(MSG_COMPOSER_NO_MATCH), Txt::PLAIN_COMPOSER},
    {message_head(MSG_PROMPT_NAME_TOO_LONG), Txt::PLAIN_NAME_TOO_LONG},
    {message_head(MSG_PROMPT_TOO_LONG), Txt::PLAIN_FILE_TOO_LONG},
    {message_head(MSG_WAV_UNABLE), Txt::PLAIN_WAV},
    {message_head(MSG_NO_LANGUAGE_INITIALIZED), Txt::PLAIN_NO_LANGUAGE},
    {message_head(MSG_NO_SUCH_LANGUAGE), Txt::PLAIN_NO_LANGUAGE},
    {message_head(MSG_LANGUAGE_UNDEFINED), Txt::PLAIN_NO_LANGUAGE},
};

}  // namespace

std::string plain_words(Lang lang, const std::string& message, const RuleFormats& formats) {
  for (const Shape& s : SHAPES) {
    if (!std::string_view(message).starts_with(s.head)) continue;
    const std::string a = bracketed(message, 0), b = bracketed(message, 1);
    std::string out = tr(lang, s.text, {a, b});
    if (s.head == WRONG_WORD_HEAD && formats) {
      const std::string f = formats(b);
      if (!f.empty()) out += " " + tr(lang, Txt::PLAIN_RULE_TAKES, {b, f});
    }
    return out;
  }
  return message;
}

}  // namespace web

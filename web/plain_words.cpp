// A table of message shapes: a head, the "[A]" and "[B]" values taken from the line, and the
// text that says the same to someone who has not read the engine. The heads are those of the
// system's own texts (config/messages.h).
#include "web/plain_words.h"

#include <array>
#include <iterator>
#include <string_view>

#include "config/messages.h"

namespace web {
namespace {

struct Shape {
  const char* message;  // the system's text; a logged line starts with its head
  Txt text;             // {1} and {2}: the message's first and second bracketed values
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

constexpr Shape SHAPES[] = {
    {MSG_PROMPT_MISSING, Txt::PLAIN_NO_RECORDING},
    {MSG_NO_MATCH_WORD, Txt::PLAIN_NO_MATCH_WORD},
    {MSG_WRONG_WORD, Txt::PLAIN_WRONG_WORD},
    {MSG_TRANSLATE_UNMATCHED, Txt::PLAIN_UNMATCHED},
    {MSG_NO_RULE_FOUND, Txt::PLAIN_NO_RULE},
    {MSG_TRANSLATE_EMPTY, Txt::PLAIN_EMPTY},
    {MSG_TRANSLATE_TOO_LONG, Txt::PLAIN_TOO_LONG},
    {MSG_CLEAR_STRING_TOO_LONG, Txt::PLAIN_TOO_LONG},
    {MSG_TEMPLATE_QUOTES, Txt::PLAIN_QUOTES},
    {MSG_TEMPLATE_FORBIDDEN, Txt::PLAIN_FORBIDDEN},
    {MSG_WRONG_DATE, Txt::PLAIN_DATE},
    {MSG_WRONG_ANNOUNCE, Txt::PLAIN_ANNOUNCE},
    {MSG_OLD_ANNOUNCE, Txt::PLAIN_OLD_ANNOUNCE},
    {MSG_COMPOSER_NO_MATCH, Txt::PLAIN_COMPOSER},
    {MSG_PROMPT_NAME_TOO_LONG, Txt::PLAIN_NAME_TOO_LONG},
    {MSG_PROMPT_TOO_LONG, Txt::PLAIN_FILE_TOO_LONG},
    {MSG_PROMPT_READ_ERROR, Txt::PLAIN_READ_ERROR},
    {MSG_WAV_UNABLE, Txt::PLAIN_WAV},
    {MSG_NO_LANGUAGE_INITIALIZED, Txt::PLAIN_NO_LANGUAGE},
    {MSG_NO_SUCH_LANGUAGE, Txt::PLAIN_NO_LANGUAGE},
    {MSG_LANGUAGE_UNDEFINED, Txt::PLAIN_NO_LANGUAGE},
};

// Each shape's head, worked out once.
constexpr auto HEADS = [] {
  std::array<std::string_view, std::size(SHAPES)> heads{};
  for (size_t i = 0; i < heads.size(); ++i) heads[i] = message_head(SHAPES[i].message);
  return heads;
}();

// The sentence of a shape with its two values; a word a rule does not take is followed by the
// formats that rule expects.
std::string say(Lang lang, const Shape& s, const std::string& a, const std::string& b,
                const RuleFormats& formats) {
  std::string out = tr(lang, s.text, {a, b});
  if (s.message == MSG_WRONG_WORD && formats) {
    const std::string f = formats(b);
    if (!f.empty()) out += " " + tr(lang, Txt::PLAIN_RULE_TAKES, {b, f});
  }
  return out;
}

}  // namespace

std::string plain_words(Lang lang, const std::string& message, const RuleFormats& formats) {
  for (size_t i = 0; i < std::size(SHAPES); ++i) {
    if (!std::string_view(message).starts_with(HEADS[i])) continue;
    return say(lang, SHAPES[i], bracketed(message, 0), bracketed(message, 1), formats);
  }
  return message;
}

std::string plain_words(Lang lang, const LoggedLine& line, const RuleFormats& formats) {
  if (!line.message) return plain_words(lang, line.text, formats);
  for (const Shape& s : SHAPES) {
    if (s.message == line.message) return say(lang, s, line.file, line.second, formats);
  }
  return line.text;
}

}  // namespace web

// A table of message shapes: a head, the "[A]" and "[B]" values taken from the line, and the
// text that says the same to someone who has not read the engine.
#include "web/plain_words.h"

#include <string_view>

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

constexpr std::string_view WRONG_WORD_HEAD = "ERROR !! String: [";

constexpr Shape SHAPES[] = {
    {"RAW item: [", Txt::PLAIN_NO_RECORDING},
    {"WARNING !! NoMatch word: [", Txt::PLAIN_NO_MATCH_WORD},
    {WRONG_WORD_HEAD, Txt::PLAIN_WRONG_WORD},
    {"ERROR !! <translate> Unable to match", Txt::PLAIN_UNMATCHED},
    {"ERROR !! No rule found for", Txt::PLAIN_NO_RULE},
    {"ERROR !! <translate> Empty string", Txt::PLAIN_EMPTY},
    {"ERROR !! <translate> String is too long", Txt::PLAIN_TOO_LONG},
    {"ERROR !! <clear_string> String is too long", Txt::PLAIN_TOO_LONG},
    {"ERROR !! <encode_template> Wrong number of apostrophes", Txt::PLAIN_QUOTES},
    {"ERROR !! <encode_template> Forbidden symbols", Txt::PLAIN_FORBIDDEN},
    {"ERROR !! Wrong DATE format", Txt::PLAIN_DATE},
    {"ERROR !! Wrong ANNOUNCE format", Txt::PLAIN_ANNOUNCE},
    {"WARNING !! Old type ANNOUNCE format", Txt::PLAIN_OLD_ANNOUNCE},
    {"ERROR !! <composer> No match for variables for rule [", Txt::PLAIN_COMPOSER},
    {"ERROR !! <prompt_name> Prompt name too long, skipped [", Txt::PLAIN_NAME_TOO_LONG},
    {"File too long. Item: [", Txt::PLAIN_FILE_TOO_LONG},
    {"ERROR !! <tts_write_wav>", Txt::PLAIN_WAV},
    {"ERROR !! No such language", Txt::PLAIN_NO_LANGUAGE},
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

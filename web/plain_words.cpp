// A table of message shapes: a head, an optional "[A]" and "[B]" taken from the line, and the
// sentence that says the same to someone who has not read the engine.
#include "web/plain_words.h"

#include <string_view>


namespace web {
namespace {

struct Shape {
  std::string_view head;  // the message starts with this
  const char* before_a;   // the sentence up to the first bracketed value (or all of it)
  const char* before_b;   // after it, up to the second one; nullptr: no second value
  const char* after;      // the end of the sentence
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
    {"RAW item: [", "The pack has no recording of the prompt \xe2\x80\x9c", nullptr,
     "\xe2\x80\x9d: it is left out of the sound."},
    {"WARNING !! NoMatch word: [", "The word \xe2\x80\x9c",
     "\xe2\x80\x9d fits no slot of the rule ", ": it is skipped."},
    {"ERROR !! String: [", "\xe2\x80\x9c", "\xe2\x80\x9d is not what the rule ",
     " expects (see its slot types)."},
    {"ERROR !! <translate> Unable to match", "Nothing is said: the message fits none of the rules.", nullptr, ""},
    {"ERROR !! No rule found for", "No rule takes the message: nothing is said.", nullptr, ""},
    {"ERROR !! <translate> Empty string", "The message is empty.", nullptr, ""},
    {"ERROR !! <translate> String is too long", "The message is longer than the engine takes.", nullptr, ""},
    {"ERROR !! <clear_string> String is too long", "The message is longer than the engine takes.", nullptr, ""},
    {"ERROR !! <encode_template> Wrong number of apostrophes",
     "The double quotes do not pair up: every quoted part needs an opening and a closing \".",
     nullptr, ""},
    {"ERROR !! <encode_template> Forbidden symbols",
     "The message holds a sequence the engine keeps for itself (<< or >>).", nullptr, ""},
    {"ERROR !! Wrong DATE format", "A date is month/day/year, for example 12/25/2026.", nullptr, ""},
    {"ERROR !! Wrong ANNOUNCE format",
     "A mailbox summary is counts joined by |, for example 2|1|3.", nullptr, ""},
    {"WARNING !! Old type ANNOUNCE format",
     "The mailbox summary is read in its short form (new, urgent and saved messages).", nullptr, ""},
    {"ERROR !! <composer> No match for variables for rule [", "The rule ", nullptr,
     " did not get a value for every slot it speaks."},
    {"ERROR !! <prompt_name> Prompt name too long, skipped [", "A prompt name is too long and was skipped: ",
     nullptr, ""},
    {"File too long. Item: [", "The sound reached its longest length; the prompt \xe2\x80\x9c", nullptr,
     "\xe2\x80\x9d and those after it are left out."},
    {"ERROR !! <tts_write_wav>", "The sound file could not be written on the server.", nullptr, ""},
    {"ERROR !! No such language", "The language pack is not loaded.", nullptr, ""},
};

}  // namespace

std::string plain_words(const std::string& message) {
  for (const Shape& s : SHAPES) {
    if (!std::string_view(message).starts_with(s.head)) continue;
    std::string out = s.before_a;
    if (s.head.ends_with('[')) {
      out += bracketed(message, 0);
      if (s.before_b) out += s.before_b + bracketed(message, 1);
    }
    return out + s.after;
  }
  return message;
}

}  // namespace web

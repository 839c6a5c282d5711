// Joining the prompts' texts: blanks between them, a capital first letter, a full stop.
#include "web/sentence.h"

#include <string_view>

namespace web {
namespace {

// Capitalises an ASCII letter, or a Spanish lower-case letter of UTF-8 (0xC3 0xA0..0xBE).
void capitalise_first(std::string* s) {
  if (s->empty()) return;
  unsigned char& c = reinterpret_cast<unsigned char&>((*s)[0]);
  if (c >= 'a' && c <= 'z') {
    c = static_cast<unsigned char>(c - 'a' + 'A');
  } else if (c == 0xC3 && s->size() > 1) {
    unsigned char& d = reinterpret_cast<unsigned char&>((*s)[1]);
    if (d >= 0xA0 && d <= 0xBE && d != 0xB7) d = static_cast<unsigned char>(d - 0x20);
  }
}

}  // namespace

std::string spoken_sentence(const Explanation& ex, bool text_mode) {
  std::string out;
  for (const ExplainedPrompt& p : ex.prompts) {
    if (!text_mode && p.file.empty()) continue;  // not in the sound
    std::string_view t = p.text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty() || t.starts_with(SILENCE_PREFIX)) continue;
    if (!out.empty()) out += ' ';
    out += t;
  }
  if (out.empty()) return out;
  capitalise_first(&out);
  const char last = out.back();
  if (last == ',' || last == ':' || last == ';') out.pop_back();
  if (out.back() != '.' && out.back() != '?' && out.back() != '!') out += '.';
  return out;
}

}  // namespace web

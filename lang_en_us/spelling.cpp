// Digit strings, spelling and web addresses; see spelling.h.
#include "lang_en_us/spelling.h"

#include <string_view>

#include "engine/language_support.h"
#include "engine/latin_letters.h"
#include "lang_en_us/words.h"
#include "platform/text.h"

namespace en_us {

namespace {

constexpr int32_t WEB_VARIANT = 1;

bool is_letter_or_digit(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return text_is_letter(u) || text_is_digit(u);
}

// The name of one character, or "" for none.
std::string_view spelled_name(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (text_is_digit(u)) return UNIT_NAMES[static_cast<size_t>(c - '0')];
  if (text_is_letter(u)) return LETTER_NAMES[static_cast<size_t>(text_lower(c) - 'a')];
  for (const SpellEntry& e : SPELLING_TABLE) {
    if (e.c == c) return e.name;
  }
  return {};
}

// The web word that stands as a whole part of the address at pos, or nullptr.
const WebWord* web_word_at(const std::string& text, size_t pos) {
  if (pos > 0 && is_letter_or_digit(text[pos - 1])) return nullptr;
  for (const WebWord& w : WEB_WORDS) {
    if (text.size() - pos < w.written.size()) continue;
    const size_t end = pos + w.written.size();
    if (end < text.size() && is_letter_or_digit(text[end])) continue;
    bool same = true;
    for (size_t i = 0; i < w.written.size() && same; ++i) {
      same = text_lower(text[pos + i]) == w.written[i];
    }
    if (same) return &w;
  }
  return nullptr;
}

}  // namespace

void say_digits(int32_t mode, int32_t, std::string* text, const std::string& value) {
  if (mode == 1) {
    *text = value;
    return;
  }
  std::string out;
  for (char c : value) {
    if (text_is_digit(static_cast<unsigned char>(c))) {
      append_prompt(&out, UNIT_NAMES[static_cast<size_t>(c - '0')]);
    } else if (c == '+') {
      append_prompt(&out, PLUS_WORD);
    } else if (c == '-') {
      append_prompt(&out, MINUS_WORD);
    }
  }
  *text = std::move(out);
}

void say_spelled(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                 int32_t) {
  if (mode == 1) {
    *text = value;
    return;
  }
  std::string out;
  size_t pos = 0;
  while (pos < value.size()) {
    if (variant == WEB_VARIANT) {
      if (const WebWord* w = web_word_at(value, pos)) {
        append_prompt_within(&out, w->name, PROMPT_TEXT_LIMIT);
        pos += w->written.size();
        continue;
      }
    }
    if (static_cast<unsigned char>(value[pos]) >= 0x80) {
      // A letter of another Latin alphabet is spelled by its base letters (n for ñ), so that
      // no letter is dropped without a word.
      uint32_t code = 0;
      pos += decode_latin_character(std::string_view(value).substr(pos), &code);
      for (char c : latin_base_letters(code)) {
        if (c != ' ') append_prompt_within(&out, spelled_name(c), PROMPT_TEXT_LIMIT);
      }
      continue;
    }
    const std::string_view name = spelled_name(value[pos]);
    if (!name.empty()) append_prompt_within(&out, name, PROMPT_TEXT_LIMIT);
    ++pos;
  }
  *text = std::move(out);
}

}  // namespace en_us

// Digit strings read digit by digit, and text spelled character by character. The speller's
// variant 1 also speaks the common parts of web addresses ("www", "com", ...) as one word,
// found at any position, inside longer letter runs too.
#include "lang_es_mx/spelling.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/language_support.h"
#include "engine/latin_letters.h"
#include "lang_es_mx/words.h"
#include "platform/text.h"

using namespace es_mx;

namespace {

// The spelling table indexed by byte, for a lookup per character; built from SPELLING_TABLE.
constexpr std::array<std::string_view, 256> make_spelling_index() {
  std::array<std::string_view, 256> index{};
  for (const SpellEntry& e : SPELLING_TABLE) index[static_cast<unsigned char>(e.c)] = e.name;
  return index;
}
constexpr std::array<std::string_view, 256> SPELLING_INDEX = make_spelling_index();

// The names of the character at the start of text (a byte of 128 or more) in the extended
// vocabulary and the bytes it takes: an accented letter or the ene, else the base letter of
// another Latin letter; no names for any other character.
size_t match_accented(std::string_view text, std::string_view* names) {
  uint32_t code = 0;
  const size_t len = decode_latin_character(text, &code);
  *names = {};
  for (const AccentedLetter& l : ACCENTED_LETTERS) {
    if (code == l.latin1_lower || code == l.latin1_upper) {
      *names = l.name;
      return len;
    }
  }
  for (const OpeningMark& m : OPENING_MARKS) {
    if (code == m.code) {
      *names = m.name;
      return len;
    }
  }
  // The letter prompts are named by their letters, so the base letters are the names.
  *names = latin_base_letters(code);
  return len;
}

// True when text, its letters lowered, is word (which is lower case).
bool lower_equals(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (text_lower(text[i]) != word[i]) return false;
  }
  return true;
}

// The extended vocabulary speaks a web-address word only as a whole label: "com" in
// bancomer.com, not in bancomer. A label is a run of letters, digits, hyphens and bytes of 128
// or more (letters of other scripts).
bool is_label_byte(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return text_is_digit(b) || text_is_letter(b) || c == '-' || b >= 0x80;
}

size_t match_web_label(std::string_view value, size_t i, const char** word) {
  if (i > 0 && is_label_byte(value[i - 1])) return 0;
  size_t len = tts_match_web_word(value.data() + i, value.size() - i, word);
  if (len == 0) {
    for (std::string_view w : ES_MX_2_WEB_WORDS) {
      if (lower_equals(value.substr(i, w.size()), w)) {
        *word = w.data();  // the table's literals are terminated
        len = w.size();
        break;
      }
    }
  }
  if (len == 0 || (i + len < value.size() && is_label_byte(value[i + len]))) return 0;
  return len;
}

// The prompt of one character of a digit string. The matcher hands over only an optional sign
// and digits; any other byte has no digit prompt and is passed over.
std::string_view digit_prompt(char c) {
  if (text_is_digit(static_cast<unsigned char>(c)))
    return DIGIT_PROMPTS[static_cast<size_t>(c - '0')];
  if (c == '+') return DIGIT_PLUS_PROMPT;
  if (c == '-') return DIGIT_MINUS_PROMPT;
  return {};
}

}  // namespace

void tts_say_digits(int32_t mode, int32_t /*variant*/, std::string* text,
                    const std::string& value) {
  if (mode == 1) {
    *text = value;
    return;
  }
  std::string out;
  out.reserve(value.size() * 3);
  for (char c : value) {
    const std::string_view name = digit_prompt(c);
    if (!name.empty()) append_prompt(&out, name);
  }
  *text = std::move(out);
}

size_t tts_match_web_word(const char* text, size_t remaining, const char** word) {
  for (std::string_view w : WEB_WORDS) {
    if (remaining < w.size()) continue;
    if (lower_equals(std::string_view(text, w.size()), w)) {
      if (word != nullptr) *word = w.data();  // the table's literals are terminated
      return w.size();
    }
  }
  return 0;
}

void tts_say_spelled(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                     Vocabulary vocabulary) {
  if (mode == 1) {
    *text = value;
    return;
  }
  std::string out;
  out.reserve(value.size() * 2 < PROMPT_TEXT_LIMIT ? value.size() * 2 : PROMPT_TEXT_LIMIT);
  size_t i = 0;
  while (i < value.size()) {
    if (variant == 1) {
      const char* word = nullptr;
      const size_t len = vocabulary == Vocabulary::ES_MX_2
                             ? match_web_label(value, i, &word)
                             : tts_match_web_word(value.data() + i, value.size() - i, &word);
      if (len > 0) {
        append_prompt_within(&out, std::string_view(word, len), PROMPT_TEXT_LIMIT);
        i += len;
        continue;
      }
    }
    if (vocabulary == Vocabulary::ES_MX_2 && static_cast<unsigned char>(value[i]) >= 0x80) {
      std::string_view names;
      i += match_accented(std::string_view(value).substr(i), &names);
      if (!names.empty()) append_prompt_within(&out, names, PROMPT_TEXT_LIMIT);
      continue;
    }
    const std::string_view name = SPELLING_INDEX[static_cast<unsigned char>(text_lower(value[i]))];
    if (!name.empty()) append_prompt_within(&out, name, PROMPT_TEXT_LIMIT);
    ++i;
  }
  *text = std::move(out);
}

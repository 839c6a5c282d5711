// Digit strings read digit by digit, and text spelled character by character. The speller's
// variant 1 also speaks the common parts of web addresses ("www", "com", ...) as one word,
// found at any position, inside longer letter runs too.
#include "lang_es_mx/spelling.h"

#include <array>
#include <string_view>

#include "lang_es_mx/prompt_text.h"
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

// The accented letter at the start of text and the bytes it takes: a UTF-8 sequence first, so
// that its lead byte is never read as a Latin-1 letter; 0 for none.
size_t match_accented(std::string_view text, std::string_view* name) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  if (text.size() >= 2 && byte(0) == UTF8_LATIN1_LEAD) {
    for (const AccentedLetter& l : ACCENTED_LETTERS) {
      if (byte(1) == l.utf8_lower || byte(1) == l.utf8_upper) {
        *name = l.name;
        return 2;
      }
    }
  }
  for (const AccentedLetter& l : ACCENTED_LETTERS) {
    if (byte(0) == l.latin1_lower || byte(0) == l.latin1_upper) {
      *name = l.name;
      return 1;
    }
  }
  return 0;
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

// Appends name when it fits the composer's text together with its blank and the terminator;
// a name that does not fit is left out and the caller goes on with the next character.
void append_bounded(std::string* out, std::string_view name) {
  const size_t blank = out->empty() ? 0 : 1;
  if (out->size() + blank + name.size() + 1 > PROMPT_TEXT_LIMIT) return;
  append_prompt(out, name);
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
    size_t i = 0;
    while (i < w.size() && text_lower(text[i]) == w[i]) ++i;
    if (i == w.size()) {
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
      const size_t len = tts_match_web_word(value.data() + i, value.size() - i, &word);
      if (len > 0) {
        append_bounded(&out, std::string_view(word, len));
        i += len;
        continue;
      }
    }
    if (vocabulary == Vocabulary::ES_MX_2 && static_cast<unsigned char>(value[i]) >= 0x80) {
      std::string_view accented;
      const size_t len = match_accented(std::string_view(value).substr(i), &accented);
      if (len > 0) {
        append_bounded(&out, accented);
        i += len;
        continue;
      }
    }
    const std::string_view name = SPELLING_INDEX[static_cast<unsigned char>(text_lower(value[i]))];
    if (!name.empty()) append_bounded(&out, name);
    ++i;
  }
  *text = std::move(out);
}

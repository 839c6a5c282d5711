// Reading whole-number texts of any length; see whole_number.h.
#include "lang_es_mx/whole_number.h"

#include <limits>

#include "lang_es_mx/numbers_es_mx_2.h"
#include "lang_es_mx/prompt_text.h"
#include "lang_es_mx/words.h"
#include "platform/text.h"

namespace es_mx {

WholeText parse_whole(std::string_view text) {
  WholeText w;
  size_t i = 0;
  while (i < text.size() && text_is_space(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    w.negative = text[i] == '-';
    ++i;
  }
  while (i < text.size() && text[i] == '0') ++i;
  size_t begin = i;
  while (i < text.size() && text_is_digit(static_cast<unsigned char>(text[i]))) ++i;
  w.digits = text.substr(begin, i - begin);
  // Twelve digits at most can fit; accumulate in 64 bits so the check itself cannot overflow.
  if (w.digits.size() > 12) {
    w.fits = false;
    w.fits_wide = false;
    return w;
  }
  uint64_t v = 0;
  for (char c : w.digits) v = v * 10 + static_cast<uint64_t>(c - '0');
  w.fits_wide = v <= WIDE_NUMBER_LIMIT;
  if (w.fits_wide) w.wide = v;
  if (v > std::numeric_limits<uint32_t>::max()) {
    w.fits = false;
    return w;
  }
  w.value = static_cast<uint32_t>(v);
  return w;
}

void say_magnitude(std::string* text, const WholeText& whole, bool numeral, NumberForm form,
                   Vocabulary vocabulary) {
  if (whole.fits) {
    tts_say_number(text, whole.value, numeral, form, vocabulary);
    return;
  }
  if (vocabulary == Vocabulary::ES_MX_2 && whole.fits_wide) {
    say_number_es_mx_2(text, split_groups(whole.wide), numeral, form);
    return;
  }
  for (char c : whole.digits) append_prompt(text, DIGIT_PROMPTS[static_cast<size_t>(c - '0')]);
}

int32_t count_of(const WholeText& whole) {
  if (!whole.fits || whole.value > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(whole.value);
}

bool is_whole_millions(uint64_t value) {
  constexpr uint64_t MILLION = 1000000;
  return value >= MILLION && value % MILLION == 0;
}

bool is_whole_millions(const WholeText& whole) {
  return whole.fits_wide && is_whole_millions(whole.wide);
}

}  // namespace es_mx

// Reading whole-number texts of any length; see whole_number.h.
#include "lang_es_mx/whole_number.h"

#include <limits>

#include "engine/language_support.h"
#include "lang_es_mx/numbers_es_mx_2.h"
#include "lang_es_mx/words.h"

namespace es_mx {

// Speaks a parsed whole number in words while its size allows and digit by digit beyond that, and
// derives the count and the whole-millions test that choose the words around it.
void say_magnitude(std::string* text, const WholeText& whole, bool numeral, NumberForm form,
                   Vocabulary vocabulary) {
  if (fits_number(whole)) {
    tts_say_number(text, static_cast<uint32_t>(whole.value), numeral, form, vocabulary);
    return;
  }
  // 4294967296 is read as a number here; the base vocabulary goes on to its ten digits.
  if (vocabulary == Vocabulary::ES_MX_2 && fits_wide(whole)) {
    say_number_es_mx_2(text, split_groups(whole.value), numeral, form);
    return;
  }
  for (char c : whole.digits) append_prompt(text, DIGIT_PROMPTS[static_cast<size_t>(c - '0')]);
}

int32_t count_of(const WholeText& whole) {
  // Clamped, not cast: 4294967297 cut to 32 bits would become 1, a singular.
  if (!whole.fits || whole.value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(whole.value);
}

bool is_whole_millions(uint64_t value) {
  constexpr uint64_t MILLION = 1000000;
  // The lower bound keeps out zero, also a multiple of a million.
  return value >= MILLION && value % MILLION == 0;
}

bool is_whole_millions(const WholeText& whole) {
  return fits_wide(whole) && is_whole_millions(whole.value);
}

}  // namespace es_mx

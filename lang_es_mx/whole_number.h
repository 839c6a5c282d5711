// Whole numbers written as text, read by the text-to-integer rule but without a range limit:
// a magnitude up to 4294967295 (up to WIDE_NUMBER_LIMIT in the extended vocabulary) is spoken
// as a number, a larger one digit by digit, so that no digit string is ever spoken as a wrong
// (saturated or wrapped) value.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/language_support.h"
#include "lang_es_mx/numbers.h"

namespace es_mx {

// The largest magnitude the extended vocabulary reads as a number: just under a billon, the
// first scale word it has no prompt for (999 999 999 999, "novecientos noventa y nueve mil
// novecientos noventa y nueve millones ...").
inline constexpr uint64_t WIDE_NUMBER_LIMIT = 999999999999ull;

// True when the magnitude fits 32 bits unsigned, what tts_say_number reads.
inline bool fits_number(const WholeText& whole) {
  return whole.fits && whole.value <= std::numeric_limits<uint32_t>::max();
}

// True when the magnitude is at most WIDE_NUMBER_LIMIT.
inline bool fits_wide(const WholeText& whole) {
  return whole.fits && whole.value <= WIDE_NUMBER_LIMIT;
}

// Appends the magnitude: tts_say_number when it fits (in the extended vocabulary, up to
// WIDE_NUMBER_LIMIT), otherwise one digit prompt per digit.
void say_magnitude(std::string* text, const WholeText& whole, bool numeral, NumberForm form,
                   Vocabulary vocabulary = Vocabulary::BASE);

// The magnitude as a count for tts_grammatical_number (large values stay plural).
int32_t count_of(const WholeText& whole);

// True for a whole number of millions (1000000, 2000000000, ...), which takes "de" before the
// noun it counts in the extended vocabulary: un millon de pesos, dos millones de minutos.
bool is_whole_millions(const WholeText& whole);
bool is_whole_millions(uint64_t value);

}  // namespace es_mx

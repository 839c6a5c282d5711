// Whole numbers written as text, read by the text-to-integer rule but without a range limit:
// a magnitude up to 4294967295 is spoken as a number, a larger one digit by digit, so that no
// digit string is ever spoken as a wrong (saturated or wrapped) value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lang_es_mx/numbers.h"

namespace es_mx {

struct WholeText {
  bool negative = false;
  // The digits after the sign, leading zeros removed; empty for the value 0.
  std::string_view digits;
  // True when the magnitude fits 32 bits unsigned; value is then the magnitude.
  bool fits = true;
  uint32_t value = 0;
};

// Skips leading white space, takes one optional sign and the digits after it, stops at the
// first other character. A text without digits is 0.
WholeText parse_whole(std::string_view text);

// Appends the magnitude: tts_say_number when it fits, otherwise one digit prompt per digit.
void say_magnitude(std::string* text, const WholeText& whole, bool numeral, NumberForm form,
                   Vocabulary vocabulary = Vocabulary::BASE);

// The magnitude as a count for tts_grammatical_number (large values stay plural).
int32_t count_of(const WholeText& whole);

}  // namespace es_mx

// US English whole numbers as prompt names: cardinals ("one hundred twenty-three" is n1,
// hundred, n20, n3; no "and"), ordinals (the last word turned: "twenty-first" is n20, h1;
// "one thousandth" n1, h_thousand), years as they are said ("twenty twenty-six") and the
// composer's number types, which in English have no gender: the cardinal types read cardinals,
// the numeral types ordinals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/language_support.h"

namespace en_us {

// 1 for exactly 1, 2 for every other count.
int grammatical_number(int32_t count);

// The largest number read as a number (the scale words end at billion); larger ones are read
// digit by digit.
constexpr uint64_t NUMBER_MAX = 999999999999;

// Appends the names of value (at most NUMBER_MAX); ordinal: the last word as an ordinal. 0 is
// "n0" either way.
void say_number(std::string* text, uint64_t value, bool ordinal);

// Appends the magnitude of a whole text: as a number up to NUMBER_MAX, otherwise digit by
// digit, so that no digit string is spoken as a wrong value.
void say_magnitude(std::string* text, const WholeText& whole, bool ordinal);

// Appends "plus" or "minus" when the text's first character is that sign (text not empty).
void say_sign(std::string* text, std::string_view value);

// Replaces *text by the reading of a whole number written as text, with its sign word ("plus"
// or "minus" when the text's first character is a sign). An empty or blank text is handed back
// unchanged.
void say_signed_number(std::string* text, const std::string& value, bool ordinal);

// Appends a year as it is said: "nineteen oh five", "twenty twenty-six", "nineteen hundred";
// 2000 to 2009 and years outside 1000 to 9999 as cardinals ("two thousand five").
void say_year(std::string* text, uint64_t year);

// The composer's entry for the number types (codes 101 to 105): mode 1 gives the value
// unchanged; otherwise 101 to 103 read cardinals, 104 and 105 ordinals, any other code nothing.
void say_number_type(int32_t mode, std::string* text, const std::string& value, int32_t type,
                     int32_t vocabulary);
// The code itself for 101..105, 0 otherwise.
int32_t number_type(int32_t type);

}  // namespace en_us

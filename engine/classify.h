// Word classification: each message word gets a class by its form (integer, decimal number,
// word, date, time of day, announcement, sound file name, text), and a slot accepts it when
// the class, adjusted for the slot's type, equals that type. Class codes are variable type
// codes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/language.h"

bool is_integer(std::string_view text);
bool is_float(std::string_view text);
bool is_word(std::string_view text);
bool is_date(std::string_view text);
bool is_time(std::string_view text);
bool is_announce(std::string_view text);
bool is_wav(std::string_view text);
bool is_ascii(std::string_view text);

// Days of month 1..12 in year (as written: year 4 is a leap year); 0 for another month.
int days_in_month(int32_t month, int32_t year);

// The class of the first test that holds, in the classifier's order; VAR_UNDEFINED if none.
int32_t classify_word(std::string_view text);

// The class as compared with a slot of type slot_type, the language's number types as the
// language gives them.
int32_t adjust_class(int32_t word_class, int32_t slot_type, const LanguageModule& language);

// Whether a slot of type slot_type takes a word of class word_class.
inline bool slot_accepts(int32_t slot_type, int32_t word_class, const LanguageModule& language) {
  return adjust_class(word_class, slot_type, language) == slot_type;
}

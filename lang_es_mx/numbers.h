// Spanish cardinal numbers and ordinal numerals as prompt names, in the three number forms.
// Every verbaliser writes a prompt text: prompt names separated by blanks; only their order
// carries meaning.
#pragma once

#include <cstdint>
#include <string>

#include "lang_es_mx/vocabulary_choice.h"

enum class NumberForm { F, M, T };

// 1 for exactly 1, 2 for every other count.
int tts_grammatical_number(int32_t count);

// Appends the names of value (numeral: the last group as an ordinal) to *text. The extended
// vocabulary says ciento, feminine hundreds, un/veintiun before the scale words and mil millones
// (numbers_es_mx_2.cpp).
void tts_say_number(std::string* text, uint32_t value, bool numeral, NumberForm form,
                    Vocabulary vocabulary = Vocabulary::BASE);
// Appends the names of one group of three digits.
void tts_say_hundreds(std::string* text, uint32_t value, bool numeral, NumberForm form);
// Replaces *text by the reading of a whole number written as text, with its sign word.
void tts_say_signed_number(std::string* text, const std::string& value, bool numeral,
                           NumberForm form, Vocabulary vocabulary = Vocabulary::BASE);
// The composer's entry for the Spanish number types (codes 101 to 105). The extended vocabulary
// puts "de" after whole millions in forms F and M (un millon de llamadas) and gives an empty
// text for a numeral of 0 or below, which names no place: the caller reports that value.
void tts_say_es_number(int32_t mode, std::string* text, const std::string& value, int32_t type,
                       Vocabulary vocabulary = Vocabulary::BASE);
// The code itself for 101..105, 0 otherwise.
int32_t tts_is_es_number_type(int32_t type);

namespace es_mx {

// The groups of three digits of a whole number, as both vocabularies read them.
struct NumberGroups {
  uint32_t billions;
  uint32_t millions;
  uint32_t thousands;
  uint32_t units;
};
// Up to 999 thousand millions (the extended vocabulary's WIDE_NUMBER_LIMIT).
NumberGroups split_groups(uint64_t value);

// Appends the cardinal reading of 1 to 99 in a form (nothing for 0).
void say_below_hundred(std::string* text, uint32_t value, NumberForm form);

// The form of a Spanish number type (codes 101 to 105) and whether it reads a numeral; false
// for any other code.
bool es_number_type_reading(int32_t type, NumberForm* form, bool* numeral);

}  // namespace es_mx

// Decimal numbers and amounts of money with their currency words and locale forms.
#pragma once

#include <cstdint>
#include <string>

#include "lang_es_mx/vocabulary_choice.h"

void tts_say_decimal(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                     Vocabulary vocabulary = Vocabulary::BASE);
// The extended vocabulary puts "de" between whole millions and the currency word (un millon de
// pesos) and reads a feminine currency's hundreds feminine (doscientas libras).
void tts_say_money(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                   const std::string& language_system_name,
                   Vocabulary vocabulary = Vocabulary::BASE);
// Appends one amount in the form the locale table gives.
void tts_say_currency_amount(std::string* text, uint32_t amount, bool main_unit, bool locale,
                             const std::string& language_system_name,
                             Vocabulary vocabulary = Vocabulary::BASE);

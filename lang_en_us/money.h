// US English decimal numbers ("three point one four", the fraction digit by digit) and amounts
// of money: "twelve dollars and fifty cents", "one dollar", "fifty cents"; with variant 1 and
// a language system name other than "en-us", that locale's currency ("two pounds and fifty
// pence" for en-uk).
#pragma once

#include <cstdint>
#include <string>

namespace en_us {

// Replaces *text; the same in every mode. An empty or blank value is handed back unchanged.
void say_decimal(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                 int32_t vocabulary);
// Replaces *text; the same in every mode. The amount is rounded to cents; the cents are said
// when the amount was written with a point and they are not 0, the dollars when they are not
// 0 or nothing else is said.
void say_money(int32_t mode, int32_t variant, std::string* text, const std::string& value,
               const std::string& language_system_name, int32_t vocabulary);

}  // namespace en_us

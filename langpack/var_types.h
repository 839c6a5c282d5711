// Variable type codes: what kind of message word a rule slot accepts and how it is spoken.
// The same codes name rule slots and word classes.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int32_t VAR_UNDEFINED = 0;
constexpr int32_t VAR_INTEGER = 1;
constexpr int32_t VAR_DIGITS = 2;
constexpr int32_t VAR_WORD = 3;
constexpr int32_t VAR_DATE = 4;
constexpr int32_t VAR_TIME = 5;
constexpr int32_t VAR_WAV = 6;
constexpr int32_t VAR_ANNOUNCE = 7;
constexpr int32_t VAR_SPELL = 8;
constexpr int32_t VAR_FLOAT = 9;
constexpr int32_t VAR_MONEY = 10;
constexpr int32_t VAR_NUMBER_ES_F = 101;
constexpr int32_t VAR_NUMBER_ES_M = 102;
constexpr int32_t VAR_NUMBER_ES_T = 103;
constexpr int32_t VAR_NUMERAL_ES_F = 104;
constexpr int32_t VAR_NUMERAL_ES_M = 105;

// The type code of a tag found anywhere in the token, 0 when none; *variant gets the number
// after "|" (0 when there is none).
int32_t tts_get_var_type(std::string_view token, int32_t* variant);
// 101..105 for the Spanish number tags written exactly, 0 otherwise.
int32_t tts_get_es_var_type(std::string_view token);

// The constant's name of a code ("VAR_DATE"), for tools and messages; "" for unassigned codes.
std::string_view tts_var_type_name(int32_t code);

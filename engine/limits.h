// The engine's fixed limits, in one place.
#pragma once

#include <cstddef>

// Longest input that clear_string accepts (its result buffer holds 1024 characters).
constexpr size_t CLEAR_STRING_LIMIT = 1022;
// Longest normalised message that translate accepts, quotes included.
constexpr size_t MESSAGE_LIMIT = 256;
// Longest entry that prompt_name builds outside mode 1.
constexpr size_t PROMPT_ENTRY_LIMIT = 255;
// Longest date and time-of-day words the classifier accepts.
constexpr size_t DATE_WORD_LIMIT = 10;
constexpr size_t TIME_WORD_LIMIT = 5;

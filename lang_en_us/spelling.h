// US English digit strings, read digit by digit ("four eight two one"), and texts spelled
// character by character with the letter names, "space" and the punctuation names; variant 1
// reads web addresses: "w w w dot example dot com", "at", "dash", with com, net, org, gov and
// edu said as words where they stand as a whole part of the address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace en_us {

// The most bytes a prompt text holds, its terminator included.
constexpr size_t PROMPT_TEXT_LIMIT = 10000;

// Replaces *text; mode 1: the value unchanged. Signs are "plus" and "minus".
void say_digits(int32_t mode, int32_t variant, std::string* text, const std::string& value);
// Replaces *text; mode 1: the value unchanged. Characters without a name are passed over, and
// a name that would not fit the prompt text is left out.
void say_spelled(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                 int32_t vocabulary);

}  // namespace en_us

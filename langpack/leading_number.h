// The decimal number at the start of a short text (slot numbers, tag variants), exactly as
// text_to_int reads it, with the common case of a few plain digits read in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

inline int32_t leading_number(std::string_view text) {
  // Nine digits always fit an int32_t; anything else (blanks, a sign, no digit, more digits)
  // goes the general way.
  constexpr size_t SHORT_DIGITS = 9;
  int32_t value = 0;
  size_t i = 0;
  for (; i < text.size() && i < SHORT_DIGITS; ++i) {
    const unsigned d = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (d > 9) break;
    value = value * 10 + static_cast<int32_t>(d);
  }
  if (i == 0) return text_to_int(text);
  if (i == SHORT_DIGITS && i < text.size() && text_is_digit(static_cast<unsigned char>(text[i]))) {
    return text_to_int(text);
  }
  return value;
}

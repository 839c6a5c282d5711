// The one integer parser of the pack tools, for option values and for the numbers of pack
// settings and transcripts. Unlike the system's lenient reading of configuration numbers, a
// tool refuses anything that is not a whole number in range, so that a typing mistake is an
// error and not a silent 0.
#pragma once

#include <cstdint>
#include <string_view>

// An optional "+" or "-" and one or more decimal digits, nothing else (no blanks), whose value
// lies in [lo, hi]. False, *value untouched, otherwise.
bool parse_int(std::string_view text, int32_t lo, int32_t hi, int32_t* value);

// US English clock times and durations: "one oh five p.m.", "seven thirty a.m.", "twelve noon",
// "midnight"; "one hour and twenty-one minutes", "two hours", "zero minutes".
#pragma once

#include <cstdint>
#include <string>

namespace en_us {

// Replaces *text. variant 0: clock time; any other: duration. mode 1: the text form
// (" 1:05 p.m.", " 12:00 noon"; a duration's value unchanged).
void say_time(int32_t mode, int32_t variant, std::string* text, const std::string& value,
              int32_t vocabulary);

}  // namespace en_us

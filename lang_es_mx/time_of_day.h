// Clock times on the 12-hour dial and durations in hours and minutes.
#pragma once

#include <cstdint>
#include <string>

// Replaces *text. variant 0: clock time; any other: duration. mode 1: the text form.
void tts_say_time(int32_t mode, int32_t variant, std::string* text, const std::string& value);

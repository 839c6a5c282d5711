// US English dates: "March fifteenth, twenty twenty-six"; "tomorrow", "today", "yesterday" and
// the weekday for the days just around the current local date (read through the platform
// clock, so tests can fix it).
#pragma once

#include <cstdint>
#include <string>

namespace en_us {

// Replaces *text. variant 0 allows relative days and leaves out the current year, both reckoned
// from now (seconds since the epoch); mode 1 gives the text form ("March 15, 2026").
void say_date(int32_t mode, int32_t variant, std::string* text, const std::string& month,
              const std::string& day, const std::string& year, int32_t vocabulary,
              int64_t now);

}  // namespace en_us

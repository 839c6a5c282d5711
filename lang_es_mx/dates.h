// Dates, with "tomorrow", "today", "yesterday" and weekdays near the current local date
// (read through the platform clock, so tests can fix it).
#pragma once

#include <cstdint>
#include <string>

#include "lang_es_mx/vocabulary_choice.h"

// Replaces *text. variant 0 allows relative days and leaves out the current year, both reckoned
// from now (seconds since the epoch). The extended
// vocabulary says "de" before a full year before 2000 (de mil novecientos noventa y nueve).
void tts_say_date(int32_t mode, int32_t variant, std::string* text, const std::string& month,
                  const std::string& day, const std::string& year, int64_t now,
                  Vocabulary vocabulary = Vocabulary::BASE);

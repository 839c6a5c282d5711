// Clock times on the 12-hour dial and durations in hours and minutes.
#pragma once

#include <cstdint>
#include <string>

#include "lang_es_mx/vocabulary_choice.h"

// Replaces *text. variant 0: clock time; any other: duration. mode 1: the text form. The
// extended vocabulary ends a clock time with the day part of Mexican usage (de la madrugada,
// de la manana, del mediodia, de la tarde, de la noche) in place of am/pm, reads a duration
// without its zero part and with "y" between hours and minutes, and gives an empty text for an
// hour that no clock shows (above 24, or 24 with minutes): the caller reports that value.
void tts_say_time(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                  Vocabulary vocabulary = Vocabulary::BASE);

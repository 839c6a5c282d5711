// Whole numbers in the extended vocabulary (Vocabulary::ES_MX_2), as Mexican Spanish says them:
// "ciento" before further digits of a group, feminine hundreds in form F below a million
// (doscientas mil llamadas), "un"/"veintiun" before mil in forms M and T and before every
// million word, "mil millones" without "un", the billions joined to the millions group
// (dos mil ciento cuarenta y siete millones), ordinal hundreds of their own gender
// (centesimo primero) and ordinals of a thousand and more (milesimo, dosmilesimo quinto,
// millonesimo). Numbers up to WIDE_NUMBER_LIMIT (whole_number.h) are read, through
// tts_say_number and say_magnitude.
#pragma once

#include <cstdint>
#include <string>

#include "lang_es_mx/numbers.h"

namespace es_mx {

// Appends the reading of a number above 0, split into its groups (billions up to 999).
void say_number_es_mx_2(std::string* text, const NumberGroups& groups, bool numeral,
                        NumberForm form);

}  // namespace es_mx

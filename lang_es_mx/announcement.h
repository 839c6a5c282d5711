// Mailbox summaries: new, urgent and saved messages, faxes and recorded calls.
#pragma once

#include <cstdint>
#include <string>

#include "lang_es_mx/vocabulary_choice.h"

constexpr int ANNOUNCE_FIELDS = 7;

// Replaces *text with the summary of the seven counts, in field order. The extended vocabulary
// says the noun before "nuevo" (dos mensajes nuevos) and "de" after whole millions, and gives
// an empty text when more messages are urgent than new: the caller reports that value.
void tts_say_announcement(int32_t mode, int32_t variant, std::string* text,
                          const int32_t counts[ANNOUNCE_FIELDS],
                          Vocabulary vocabulary = Vocabulary::BASE);

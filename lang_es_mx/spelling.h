// Digit strings read digit by digit, and text spelled character by character, with the
// common parts of web addresses spoken as words in variant 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lang_es_mx/vocabulary_choice.h"

// The composer's prompt text holds at most this many bytes, terminator included.
constexpr size_t PROMPT_TEXT_LIMIT = 10000;

void tts_say_digits(int32_t mode, int32_t variant, std::string* text, const std::string& value);
// The extended vocabulary also spells the accented letters and the ene (ACCENTED_LETTERS), and
// the opening marks ¡ ¿, every other Latin-1 letter by its base letter (c for ç), written in
// UTF-8 or in Latin-1, and the letters of Latin Extended-A (ł, ř, š ...) written in UTF-8;
// its variant 1 speaks a web-address word only as a whole label (com in bancomer.com.mx, not
// in bancomer).
void tts_say_spelled(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                     Vocabulary vocabulary = Vocabulary::BASE);
// The web-address word at the start of text (case-insensitive) and its length; 0 for none.
size_t tts_match_web_word(const char* text, size_t remaining, const char** word);

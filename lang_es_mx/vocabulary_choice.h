// Which prompt vocabulary the verbalisers speak with. Every pack has the base vocabulary; a pack
// that records the extra prompts of the extended Mexican Spanish vocabulary declares it with the
// configuration key "vocabulary" ("vocabulary=es-mx-2"), and the request carries the choice.
#pragma once

#include <string_view>

#include "engine/language.h"

enum class Vocabulary {
  BASE,     // the base prompt set: one hundreds word, no feminine cardinal hundreds, am/pm
  ES_MX_2,  // ciento, feminine hundreds, "de" after whole millions, day parts, accented letters
};

// Its value for the extended vocabulary.
inline constexpr std::string_view ES_MX_2_VOCABULARY_NAME = "es-mx-2";

// The vocabulary a configuration value names: "" the base one, "es-mx-2" the extended one.
// False for any other name (the caller keeps the base vocabulary and says so).
bool tts_vocabulary_from_name(std::string_view name, Vocabulary* vocabulary);

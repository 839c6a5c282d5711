// Every prompt name the Spanish verbalisers can emit, in one table, so that the pack tools and
// the tests cannot drift from the verbalisers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lang_es_mx/vocabulary_choice.h"

// The locales whose currency names the money reading can emit besides the plain ones.
extern const char* const ES_MX_CURRENCY_LOCALES[];
extern const size_t ES_MX_CURRENCY_LOCALE_COUNT;

// All prompt names of a vocabulary, each once: the base names first, in the same order for
// every vocabulary, then the names the vocabulary adds.
std::vector<std::string> es_mx_prompt_vocabulary(Vocabulary vocabulary = Vocabulary::BASE);
// Only the names a vocabulary adds to the base one (none for the base one).
std::vector<std::string> es_mx_extra_prompts(Vocabulary vocabulary);

// The names one rule slot can make the verbalisers emit in mode 0 (the digit pause included):
// a pack whose rules use only some types needs recordings for these alone. Empty for the types
// whose words name recordings themselves (VAR_WORD, VAR_WAV) and for codes without a reading.
// An extended vocabulary adds all its names to every other slot.
std::vector<std::string> es_mx_slot_vocabulary(int32_t type, int32_t variant,
                                               Vocabulary vocabulary = Vocabulary::BASE);

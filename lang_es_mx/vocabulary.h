// Every prompt name the Spanish verbalisers can emit, in one table, so that the pack tools and
// the tests cannot drift from the verbalisers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The locales whose currency names the money reading can emit besides the plain ones.
extern const char* const ES_MX_CURRENCY_LOCALES[];
extern const size_t ES_MX_CURRENCY_LOCALE_COUNT;

// All prompt names, each once.
std::vector<std::string> es_mx_prompt_vocabulary();

// The names one rule slot can make the verbalisers emit in mode 0 (the digit pause included):
// a pack whose rules use only some types needs recordings for these alone. Empty for the types
// whose words name recordings themselves (VAR_WORD, VAR_WAV) and for codes without a reading.
std::vector<std::string> es_mx_slot_vocabulary(int32_t type, int32_t variant);

// Every prompt name the Spanish verbalisers can emit, in one table, so that the pack tools and
// the tests cannot drift from the verbalisers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The locales whose currency names the money reading can emit besides the plain ones.
extern const char* const ES_MX_CURRENCY_LOCALES[];
extern const size_t ES_MX_CURRENCY_LOCALE_COUNT;

// All prompt names, each once.
std::vector<std::string> es_mx_prompt_vocabulary();

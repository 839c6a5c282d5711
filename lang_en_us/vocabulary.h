// Every prompt name the US English verbalisers can emit, built from their own tables, so that
// the pack tools and the tests cannot drift from the verbalisers. The language has one
// vocabulary, the base one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace en_us {

// All prompt names, each once.
std::vector<std::string> prompt_vocabulary(int32_t vocabulary);
// The names one rule slot can make the verbalisers emit in mode 0 (the digit pause included);
// empty for the types whose words name recordings themselves (VAR_WORD, VAR_WAV) and for codes
// without a reading.
std::vector<std::string> slot_vocabulary(int32_t type, int32_t variant, int32_t vocabulary);
// Only "" (the base vocabulary) is known.
bool vocabulary_from_name(std::string_view name, int32_t* vocabulary);
std::string_view vocabulary_name(int32_t vocabulary);
// None: the language has no extended vocabulary.
std::vector<std::string> extra_prompts(int32_t vocabulary);

}  // namespace en_us

// What a language supplies to the engine, as one record: its verbalisers, its word classes (the
// number types it reads), the limit of its prompt texts and its prompt vocabularies. Each
// lang_* folder defines one LanguageModule named after the folder (lang_es_mx_language) and
// the build lists it in the registry (language_registry.h); nothing else in the engine knows a
// language.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/verbalisers.h"

// The configuration key that names a pack's prompt vocabulary, in its language's words.
inline constexpr const char* VOCABULARY_CONFIG_KEY = "vocabulary";

// Codes from here on are the languages' own number types (the rule tags after VAR_MONEY).
constexpr int32_t FIRST_LANGUAGE_TYPE = 101;

struct LanguageModule {
  // The pack's language code (the configuration key "code") that chooses this language.
  std::string_view code;
  // The BCP 47 tag of the texts the language speaks ("es"), for the pages that show them.
  std::string_view text_tag;
  Verbalisers verbalisers;
  // Word classes: the slot type an integer word fills when offered to a slot of this type
  // (the type itself for the language's number types), or 0 when the type is not one of them.
  int32_t (*number_type)(int32_t type);
  // The most bytes a verbaliser's prompt text holds; the composer reserves it once.
  size_t prompt_text_limit;

  // Vocabulary choice: the vocabulary a configuration value ("vocabulary" key) names. "" is
  // the base vocabulary (0); false for a name the language does not know (*vocabulary is then
  // the base one).
  bool (*vocabulary_from_name)(std::string_view name, int32_t* vocabulary);
  // The configuration value of a vocabulary; "" for the base one.
  std::string_view (*vocabulary_name)(int32_t vocabulary);
  // Every prompt name the verbalisers can emit in a vocabulary, each once, base names first.
  std::vector<std::string> (*prompt_vocabulary)(int32_t vocabulary);
  // The names a vocabulary adds to the base one.
  std::vector<std::string> (*extra_prompts)(int32_t vocabulary);
  // The names one rule slot can make the verbalisers emit in mode 0.
  std::vector<std::string> (*slot_vocabulary)(int32_t type, int32_t variant, int32_t vocabulary);
};

// Lookups in the registry that the build writes (registered_languages.cpp in the build tree).
#include "engine/language_registry.h"

// Defined by the build's list: every language's entry, the default one first.
extern const LanguageModule* const TTS_REGISTERED_LANGUAGES[];
extern const size_t TTS_REGISTERED_LANGUAGE_COUNT;

namespace {

const LanguageModule* find(std::string_view code) {
  for (size_t i = 0; i < TTS_REGISTERED_LANGUAGE_COUNT; ++i) {
    if (TTS_REGISTERED_LANGUAGES[i]->code == code) return TTS_REGISTERED_LANGUAGES[i];
  }
  return nullptr;
}

}  // namespace

const LanguageModule& tts_default_language() { return *TTS_REGISTERED_LANGUAGES[0]; }

const LanguageModule& tts_find_language(std::string_view code) {
  const LanguageModule* language = find(code);
  return language != nullptr ? *language : tts_default_language();
}

bool tts_language_known(std::string_view code) { return find(code) != nullptr; }

size_t tts_registered_language_count() { return TTS_REGISTERED_LANGUAGE_COUNT; }

const LanguageModule& tts_registered_language(size_t index) {
  return *TTS_REGISTERED_LANGUAGES[index];
}

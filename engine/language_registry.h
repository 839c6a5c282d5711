// The languages of this build: one registration entry per lang_* folder, listed by the build
// (engine/CMakeLists.txt writes the list), the default language first. A pack chooses its
// language by its code; adding a language is adding a folder.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/language.h"

// The language of a pack whose code no language claims.
const LanguageModule& tts_default_language();

// The language whose code is code; the default language when none is.
const LanguageModule& tts_find_language(std::string_view code);

// Whether a language claims code.
bool tts_language_known(std::string_view code);

// The registered languages, in registry order (for tools and tests).
size_t tts_registered_language_count();
const LanguageModule& tts_registered_language(size_t index);

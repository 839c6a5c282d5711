// Test support: a message translated in one call, for tests and benchmarks that need only the
// prompt list. The system builds its Request itself; this library is never linked into the
// shipped programs.
#pragma once

#include <cstdint>
#include <string>

#include "config/log.h"
#include "engine/prompt_list.h"
#include "langpack/language_table.h"

// Builds a Request (the default language) over the table and translates it.
PromptList tts_translate(Log& log, const LanguageTable& languages, const std::string& message,
                         int32_t language_id, int32_t mode,
                         const std::string& language_system_name, int32_t vocabulary = 0);

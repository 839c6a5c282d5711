// The spine of one request: the entry's checks, then start-up, generation, the result page
// and housekeeping, in that order.
#pragma once

#include <cstdint>
#include <string>

#include "audio/sound_store.h"
#include "config/run_context.h"
#include "langpack/language_table.h"

// The whole process: argv as the calling service passes it; returns the exit status.
int tts_main(int argc, char** argv);

// The file name of the sound a run writes for a page name (argument 6).
std::string tts_sound_name(const std::string& page_name);

class RuleFocus;

// Opens the log, checks and logs the language keys and loads the language pack into languages;
// with a focus, only the rules its message can select (langpack/rule_focus.h).
bool tts_init(RunContext& run, LanguageTable& languages, int32_t mode,
              const RuleFocus* focus = nullptr);

// Translates the message, loads its prompts into *sound (an empty store) and writes the WAV
// file. False when no sound was made (nothing to say, or the WAV could not be written).
bool tts_generate(RunContext& run, const LanguageTable& languages, SoundStore* sound,
                  int32_t language_id, const std::string& message, int32_t mode,
                  const std::string& language_system_name, const std::string& prompt_dir,
                  const std::string& sound_path);

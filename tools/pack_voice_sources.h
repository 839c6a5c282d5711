// Which prompts a pack records and where a voice talent's recordings of them are.
//
// pack.cfg "coverage": "all" (the default) makes a pack record every prompt the verbalisers can
// emit; "rules" only those its rules' slots can reach, for a pack whose voice cannot say the
// rest and whose rules therefore leave those types out. The build writes "coverage=rules" into
// the built pack.cfg, so that check judges the built pack the same way.
//
// recordings.txt (optional, in the pack sources): "NAME<TAB>FILE [FILE...]" lines mapping a
// prompt to files under the build's --recordings directory; several files are spoken one after
// the other as one prompt. "#" starts a comment line. A prompt the map names is taken from its
// files, never from the synthetic voice.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/language.h"
#include "lang_es_mx/vocabulary_choice.h"
#include "langpack/language_table.h"

enum class PromptCoverage { ALL, RULES };

constexpr const char* COVERAGE_KEY = "coverage";

// "all" or "rules"; false for anything else.
bool pack_read_coverage(const std::string& value, PromptCoverage* coverage);
// The line the build writes into the built pack.cfg; nothing for ALL.
std::string pack_coverage_config_line(PromptCoverage coverage);

// The verbalisers' prompts a pack must record: the whole vocabulary of the pack's language, or
// the vocabularies of the slots its rules hold, each name once.
std::vector<std::string> pack_verbaliser_prompts(const RuleList& rules, Vocabulary vocabulary,
                                                 PromptCoverage coverage,
                                                 const LanguageModule& language);

using RecordingMap = std::map<std::string, std::vector<std::string>>;

// Parses recordings.txt; false with *error naming the line (a line without files, a file name
// that leaves the recordings directory, a prompt named twice).
bool pack_parse_recording_map(const std::string& text, RecordingMap* map, std::string* error);

// Which prompts a pack records and where a voice talent's recordings of them are.
//
// pack.cfg "coverage": "all" (the default) makes a pack record every prompt the verbalisers can
// emit; "rules" only those its rules' slots can reach, for a pack whose voice cannot say the
// rest and whose rules therefore leave those types out. The build writes "coverage=rules" into
// the built pack.cfg, so that check judges the built pack the same way.
//
// pack.cfg "unsaid": prompt names, separated by blanks, of the verbalisers' vocabulary that the
// pack's voice cannot say although its rules' slots can emit them (a human voice's set without
// the words). The build makes no recording for them and writes the key into the built
// pack.cfg; check lists them apart instead of as missing. A message that needs one is spoken
// without it (the loader reports the prompt missing). Without the key every prompt is required.
//
// recordings.txt (optional, in the pack sources): "NAME<TAB>FILE [FILE...]" lines mapping a
// prompt to files under the build's --recordings directory; several files are spoken one after
// the other as one prompt. "#" starts a comment line. A prompt the map names is taken from its
// files, never from the synthetic voice.
#pragma once

#include <map>
#include <set>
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

constexpr const char* UNSAID_KEY = "unsaid";
using UnsaidPrompts = std::set<std::string>;

// The names of an "unsaid" value; false for a name outside the language's vocabulary or named
// twice.
bool pack_read_unsaid(const std::string& value, Vocabulary vocabulary,
                      const LanguageModule& language, UnsaidPrompts* unsaid);
// The line the build writes into the built pack.cfg; nothing when no prompt is unsaid.
std::string pack_unsaid_config_line(const UnsaidPrompts& unsaid);

// The verbalisers' prompts a pack must record: the whole vocabulary of the pack's language, or
// the vocabularies of the slots its rules hold, each name once; the unsaid ones left out.
std::vector<std::string> pack_verbaliser_prompts(const RuleList& rules, Vocabulary vocabulary,
                                                 PromptCoverage coverage,
                                                 const LanguageModule& language,
                                                 const UnsaidPrompts& unsaid = {});

using RecordingMap = std::map<std::string, std::vector<std::string>>;

// Parses recordings.txt; false with *error naming the line (a line without files, a file name
// that leaves the recordings directory, a prompt named twice).
bool pack_parse_recording_map(const std::string& text, RecordingMap* map, std::string* error);

// Does a pack hold a recording for everything it can say, and nothing else? Compares the
// prompts that the verbalisers and the rules can emit with the recordings of a built pack's
// prompt directory, or with the transcripts of pack sources.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/language.h"
#include "lang_es_mx/vocabulary_choice.h"
#include "langpack/language_table.h"
#include "pack_build/pack_voice_sources.h"

struct CoverageReport {
  // Prompts that can be emitted, with who emits them ("verbalisers" or "rule NAME").
  std::vector<std::pair<std::string, std::string>> missing;
  std::vector<std::string> unused;          // recordings that nothing emits
  std::vector<std::string> no_contents;     // rule recordings without a contents entry
  std::vector<std::string> unsaid;          // declared unsaid: neither required nor unused
  size_t required = 0;
  size_t available = 0;
};

// The prompt names a prompt directory holds recordings for: the names its .dat files stand
// for, and the stems of its .raw files, each as the loader finds it (tts_find_prompt_file).
std::set<std::string> pack_dir_recordings(const std::string& prompt_dir);

// Required = the verbalisers' vocabulary and the rule recordings; VAR_WORD and VAR_WAV values
// may name further recordings, which only the rules that name them make "used".
CoverageReport pack_coverage(const RuleList& rules, const ContentsList& contents,
                             const std::set<std::string>& available, Vocabulary vocabulary,
                             PromptCoverage coverage, const LanguageModule& language,
                             const UnsaidPrompts& unsaid = {});

// Prints the report; true when nothing is missing.
bool pack_print_coverage(const CoverageReport& report, FILE* out);

// "quorva-langpack check PACK": a built pack (PACK/pack.cfg) or pack sources (PACK/rules.txt).
// File-level notes go to stderr, the coverage to stdout. Exit status 0 when nothing was
// rejected and nothing is missing, 1 otherwise.
int pack_check_directory(const std::string& dir);

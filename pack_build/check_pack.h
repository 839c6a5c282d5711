// The pieces of "quorva-langpack check": load language files with the system's own reader while
// collecting what it reports, print those reports as "file:line: message", and describe the
// loaded rules. A check of a whole pack directory (pack_coverage.h) builds on the same pieces,
// adding the rules' recordings compared with the files of the prompt directory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "langpack/language_reader.h"
#include "langpack/language_table.h"
#include "langpack/pack_log.h"

struct CheckOptions {
  std::string rules_path;
  std::string contents_path;  // read only in mode 1
  PackFileForm form = PackFileForm::STORED;
  int32_t id = 1;
  int32_t mode = 0;
  // The files' texts when the caller has read them (both, or neither): loaded in place of the
  // files.
  const std::string* rules_text = nullptr;
  const std::string* contents_text = nullptr;
};

struct CheckResult {
  bool loaded = false;        // what tts_load_language returned
  std::vector<PackNote> notes;  // every warning and error, in order, with file and line
  LanguageTable languages;    // what the load put in a table of its own
};

// Loads the files into the result's own table, with a log that takes no line. Every failure
// has a note: the reader hands back even the one it does not log.
CheckResult check_load(const CheckOptions& options);

// check_load, then the rules and contents loaded under options.id (none when the load failed)
// taken into *rules and *contents; the result's table is left empty.
CheckResult check_load_lists(const CheckOptions& options, RuleList* rules,
                             ContentsList* contents);

// True when the load failed or any line was reported.
bool check_rejected(const CheckResult& result);

// "file:line: message" (or "file: message" for the whole file), one line per note.
void check_print_notes(const CheckResult& result, FILE* out);

// One slot as its tag is written ("<VAR_DATE|1>", "<VAR_NUMBER_ES_M>").
std::string check_format_slot(const VariableSlot& slot);
// The items of a rule, a group of alternatives as "{a.wav | b.wav : #1}".
std::string check_format_items(const Rule& rule);

// The rules of the identifier in selection order with slots and items, the DEFAULT rule
// marked, and the number of contents entries when the contents were read.
void check_print_rules(const LanguageTable& languages, int32_t id, bool with_contents,
                       FILE* out);

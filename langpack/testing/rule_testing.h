// Test support: one rule line parsed and placed into a plain list by the written-out definition
// of placement, for tests, fuzz targets and benchmarks that build rule lists without files. The
// system itself places through RulePlacer (langpack/rule_placer.h); this library is never
// linked into the shipped programs.
#pragma once

#include <string>

#include "langpack/language_table.h"
#include "langpack/pack_log.h"

// Parses one rule line (no line end) into *rules; false when the line was rejected (its
// messages go to the report, when there is one).
bool tts_parse_rule(const std::string& line, RuleList* rules, PackReport* report = nullptr);

// Puts an accepted rule into its list: it replaces the first rule of the same name, and stands
// before the first rule whose name occurs inside its own (appended when there is none).
void tts_place_rule(Rule rule, RuleList* rules);

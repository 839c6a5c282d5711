// The grammars of a rule line and of a contents line, and the placement of a new rule in its
// list (a rule whose name holds another rule's name stands before it).
#pragma once

#include <string>

#include "langpack/language_table.h"

// Parses one rule line (no line end) into *rules; false when the line was rejected (logged).
bool tts_parse_rule(const std::string& line, RuleList* rules);
// Parses one contents line into *contents; false when rejected.
bool tts_parse_contents(const std::string& line, ContentsList* contents);

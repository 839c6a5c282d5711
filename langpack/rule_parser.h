// The grammars of a rule line and of a contents line, and the placement of a new rule in its
// list (a rule whose name holds another rule's name stands before it).
#pragma once

#include <string>
#include <string_view>

#include "langpack/language_table.h"

// Longest left-side word of a rule line (a longer one is rejected).
constexpr size_t RULE_WORD_LIMIT = 255;
// Longest contents description.
constexpr size_t CONTENTS_DESCRIPTION_LIMIT = 254;

// Parses one rule line (no line end) into *rules; false when the line was rejected (logged).
bool tts_parse_rule(const std::string& line, RuleList* rules);
// Parses one contents line into *contents; false when rejected.
bool tts_parse_contents(const std::string& line, ContentsList* contents);

// The two halves of tts_parse_rule. tts_read_rule_line parses and reports (every message of
// tts_parse_rule), filling *rule only when the line is accepted; tts_place_rule puts an
// accepted rule into its list: it replaces the first rule of the same name, and stands
// before the first rule whose name occurs inside its own (appended when there is none).
// The reader uses a faster placement with the same result (rule_placer.h).
bool tts_read_rule_line(std::string_view line, Rule* rule);
void tts_place_rule(Rule rule, RuleList* rules);

// The grammars of a rule line and of a contents line. Placing an accepted rule in its list is
// the reader's (rule_placer.h).
#pragma once

#include <string>
#include <string_view>

#include "langpack/language_table.h"
#include "langpack/pack_log.h"

// Longest left-side word of a rule line (a longer one is rejected).
constexpr size_t RULE_WORD_LIMIT = 255;
// Longest contents description.
constexpr size_t CONTENTS_DESCRIPTION_LIMIT = 254;

// Parses one rule line (no line end) and reports every fault through *report (the log alone
// when it is nullptr); fills *rule only when the line is accepted.
bool tts_read_rule_line(std::string_view line, Rule* rule, PackReport* report = nullptr);
// Judges one rule line as tts_read_rule_line does, with the same messages, but builds nothing:
// on acceptance *name is the rule's name, a view of the line.
bool tts_check_rule_line(std::string_view line, std::string_view* name,
                         PackReport* report = nullptr);
// Parses one contents line into *contents; false when rejected.
bool tts_parse_contents(const std::string& line, ContentsList* contents,
                        PackReport* report = nullptr);

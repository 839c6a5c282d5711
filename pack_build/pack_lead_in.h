// The lead-in a pack may ask for (pack.cfg "lead_in", milliseconds): the build makes a silent
// prompt of that length and puts it first in every rule that speaks anything (DEFAULT and a
// VAR_WAV rule included), so that every announcement starts with that much silence whatever
// rule matched. A telephone channel, and a listener, lose the first syllable of a sound that
// starts at once. The pack's own rules and contents files stay as written; only the stored ones
// hold the item and its (empty) contents entry. A pack without the key is built without any.
#pragma once

#include <string>

#include "langpack/language_table.h"

struct PackSources;

constexpr const char* LEAD_IN_KEY = "lead_in";
// The silent prompt, and the recording item that names it in every rule.
constexpr const char* LEAD_IN_PROMPT = "lead_in";
constexpr const char* LEAD_IN_ITEM = "lead_in.wav";
constexpr int LEAD_IN_MAX_MS = 2000;

// The plain rules text with LEAD_IN_ITEM as the first item of every rule line that has items,
// lines classified as the reader classifies them; every other byte as it was. False with
// *error naming the line when a line would grow past what the reader reads.
bool pack_lead_in_rules_text(const std::string& plain, std::string* out, std::string* error);

// The plain contents text with the entry "lead_in.wav:" (nothing to say) first in every
// section, so that mode 1 knows the lead-in as a recording of no text.
std::string pack_lead_in_contents_text(const std::string& plain);

// The same on rules already read: LEAD_IN_ITEM first in every rule that has items.
void pack_lead_in_rule_list(RuleList* rules);

// Gives loaded sources their lead-in (rules text, rules, and the silent prompt as a
// transcript), when their settings ask for one. False with *error when the pack already has
// a prompt of the lead-in's name, or a rule line cannot take the item.
bool pack_apply_lead_in(PackSources* sources, std::string* error);

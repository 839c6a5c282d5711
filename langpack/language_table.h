// A loaded language pack in memory: for a language identifier, its rules (templates with typed
// slots and the recordings to speak) and its contents (the text of each recording). A run's
// table is filled once by the reader at start-up, read by the engine, emptied at shutdown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VariableSlot {
  int32_t type = 0;
  int32_t variant = 0;
};

// A recording ("x.wav", depends_on -1), an alternative recording (depends_on = 0-based slot
// index, alternative = 1-based place in its group) or a variable reference ("#n").
struct PromptItem {
  std::string text;
  int32_t depends_on = -1;
  int32_t alternative = 0;
};

struct Rule {
  std::string name;
  std::vector<VariableSlot> slots;
  std::vector<PromptItem> prompts;
};

struct ContentsEntry {
  std::string name;
  std::string description;
};

using RuleList = std::vector<Rule>;
using ContentsList = std::vector<ContentsEntry>;

// Every lookup uses the first entry of an identifier, so later entries of the same identifier
// are held in the cheapest form that still gives their lists on request: a section that began
// from another entry's rules (a base section) keeps only its own rules, in reading order, and
// the contents are held once, by the first entry (tts_section_rules, tts_section_contents).
struct Language {
  int32_t id = 0;
  RuleList rules;
  ContentsList contents;
  // -1: `rules` is the whole list. Otherwise the section began from a copy of the rules of the
  // entry at this position, and `rules` holds the rules placed onto that copy, in order.
  int64_t base_entry = -1;
};

// The name of the rule that speaks a message no other rule's name occurs in.
inline constexpr std::string_view LANG_DEFAULT_RULE = "DEFAULT";

// The packs loaded for one run (or one explanation): its entries in the order appended.
struct LanguageTable {
  std::vector<Language> entries;
  // Position of the rule named LANG_DEFAULT_RULE in tts_get_rules(requested id), or -1.
  int32_t default_rule_index = -1;
};

// The lists of the first entry with this identifier; a shared empty list when there is none.
const RuleList& tts_get_rules(const LanguageTable& table, int32_t id);
const ContentsList& tts_get_contents(const LanguageTable& table, int32_t id);

// Appends an entry (the table takes ownership of the moved value).
void tts_append_language(LanguageTable& table, Language language);
// Gives every entry with this identifier the contents list: the first entry holds it, and the
// others share it (tts_section_contents).
void tts_set_contents(LanguageTable& table, int32_t id, ContentsList contents);
// Position of the first entry with this identifier, or -1.
int64_t tts_language_index(const LanguageTable& table, int32_t id);
// Removes every entry.
void tts_clear_languages(LanguageTable& table);
// The end of the process: in the shipped build the entries are left for the exit to reclaim
// (freeing thousands of rules one by one costs more than the rest of a short run); builds
// checked by sanitizers or valgrind remove them, so that a leak would still be seen. The table
// reads as empty either way.
void tts_end_languages(LanguageTable& table);
// Number of entries (for tests and tools).
size_t tts_language_count(const LanguageTable& table);
// The entry at a position, in the order appended; nullptr past the end (for tests and tools:
// the engine looks languages up by identifier).
const Language* tts_language_at(const LanguageTable& table, size_t index);
// The whole rule list and the contents list of the entry at a position (for tests and tools).
RuleList tts_section_rules(const LanguageTable& table, size_t index);
const ContentsList& tts_section_contents(const LanguageTable& table, size_t index);

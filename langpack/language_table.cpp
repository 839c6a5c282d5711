/*
 * Answers lookups by scanning the entries in order, so the first entry with an identifier hides
 * later ones from the getters. Later sections are reached by position instead, and their rule
 * lists are rebuilt on request from a base entry. References and pointers handed out point into
 * the table, so appending or clearing can invalidate them.
 */
#include "langpack/language_table.h"

#include "langpack/rule_placer.h"

namespace {

// The first entry with this identifier, or nullptr.
const Language* first_entry(const LanguageTable& table, int32_t id) {
  const int64_t index = tts_language_index(table, id);
  return index < 0 ? nullptr : &table.entries[static_cast<size_t>(index)];
}

// Allocated once and never freed, so a returned reference stays valid even while static objects
// are destroyed at exit.
const ContentsList& no_contents() {
  static const ContentsList* empty = new ContentsList();
  return *empty;
}

}  // namespace

const RuleList& tts_get_rules(const LanguageTable& table, int32_t id) {
  static const RuleList* empty = new RuleList();
  const Language* l = first_entry(table, id);
  return l ? l->rules : *empty;
}

const ContentsList& tts_get_contents(const LanguageTable& table, int32_t id) {
  const Language* l = first_entry(table, id);
  return l ? l->contents : no_contents();
}

void tts_append_language(LanguageTable& table, Language language) {
  table.entries.push_back(std::move(language));
}

void tts_set_contents(LanguageTable& table, int32_t id, ContentsList contents) {
  bool first = true;
  for (Language& l : table.entries) {
    if (l.id != id) continue;
    // The list can be moved only once; later matches swap with a temporary, which releases their
    // storage where clear() would keep the capacity.
    if (first) l.contents = std::move(contents); else ContentsList().swap(l.contents);
    first = false;
  }
}

int64_t tts_language_index(const LanguageTable& table, int32_t id) {
  const std::vector<Language>& t = table.entries;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].id == id) return static_cast<int64_t>(i);
  }
  return -1;
}

void tts_clear_languages(LanguageTable& table) { table.entries.clear(); }

void tts_end_languages(LanguageTable& table) {
#ifdef QUORVA_FULL_TEARDOWN
  tts_clear_languages(table);
#else
  // Moved into a block that is never freed: the table reads as empty and nothing is destroyed.
  static_cast<void>(new std::vector<Language>(std::move(table.entries)));
  table.entries.clear();
#endif
}

size_t tts_language_count(const LanguageTable& table) { return table.entries.size(); }

const Language* tts_language_at(const LanguageTable& table, size_t index) {
  return index < table.entries.size() ? &table.entries[index] : nullptr;
}

RuleList tts_section_rules(const LanguageTable& table, size_t index) {
  const Language* l = tts_language_at(table, index);
  if (l == nullptr) return RuleList();
  // A base must lie strictly before its entry, so the recursion below always ends.
  if (l->base_entry < 0 || static_cast<size_t>(l->base_entry) >= index) return l->rules;
  RulePlacer placer;
  placer.assign(tts_section_rules(table, static_cast<size_t>(l->base_entry)));
  // Reading order matters: base {msg, x} with own rules newmsg, x gives {newmsg, msg, x}, with the
  // later x in effect.
  for (const Rule& rule : l->rules) placer.place(Rule(rule));
  return placer.take();
}

const ContentsList& tts_section_contents(const LanguageTable& table, size_t index) {
  const Language* l = tts_language_at(table, index);
  // Goes back through the identifier because later entries' own lists were emptied when the
  // contents were set.
  return l ? tts_get_contents(table, l->id) : no_contents();
}

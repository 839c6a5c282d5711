/*
 * Holds the loaded sections in one process-wide vector, in the order appended. Lookups by
 * identifier scan from the front, so the first match answers for its later duplicates, whose
 * entries may be partial and are completed on request by position. Returned references and
 * pointers can lead into the vector, so appending or clearing may invalidate them.
 */
#include "langpack/language_table.h"

#include "langpack/rule_placer.h"

int32_t default_rule_index = -1;

namespace {
std::vector<Language>& table() {
  // Never deleted, so the table stays usable while static objects are destroyed at exit.
  static std::vector<Language>* t = new std::vector<Language>();
  return *t;
}

// The first entry with this identifier, or nullptr.
const Language* first_entry(int32_t id) {
  const int64_t index = tts_language_index(id);
  return index < 0 ? nullptr : &table()[static_cast<size_t>(index)];
}

const ContentsList& no_contents() {
  static const ContentsList* empty = new ContentsList();
  return *empty;
}
}  // namespace

const RuleList& tts_get_rules(int32_t id) {
  static const RuleList* empty = new RuleList();
  const Language* l = first_entry(id);
  return l ? l->rules : *empty;
}

const ContentsList& tts_get_contents(int32_t id) {
  const Language* l = first_entry(id);
  return l ? l->contents : no_contents();
}

void tts_append_language(Language language) { table().push_back(std::move(language)); }

void tts_set_contents(int32_t id, ContentsList contents) {
  bool first = true;
  for (Language& l : table()) {
    if (l.id != id) continue;
    // The list can be moved only once; the swap also releases the capacity of later entries.
    if (first) l.contents = std::move(contents); else ContentsList().swap(l.contents);
    first = false;
  }
}

int64_t tts_language_index(int32_t id) {
  const std::vector<Language>& t = table();
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].id == id) return static_cast<int64_t>(i);
  }
  return -1;
}

void tts_clear_languages() { table().clear(); }

void tts_end_languages() {
#ifdef QUORVA_FULL_TEARDOWN
  tts_clear_languages();
#else
  // Moved aside rather than destroyed: the table reads as empty, the memory stays reachable.
  static std::vector<Language>* left = new std::vector<Language>();
  // If an earlier call already filled left, swapping would bring those entries back, so the table
  // is cleared instead.
  if (left->empty()) left->swap(table()); else tts_clear_languages();
#endif
}

size_t tts_language_count() { return table().size(); }

const Language* tts_language_at(size_t index) {
  return index < table().size() ? &table()[index] : nullptr;
}

RuleList tts_section_rules(size_t index) {
  const Language* l = tts_language_at(index);
  if (l == nullptr) return RuleList();
  // Following only bases at smaller positions guarantees that the recursion ends.
  if (l->base_entry < 0 || static_cast<size_t>(l->base_entry) >= index) return l->rules;
  RulePlacer placer;
  placer.assign(tts_section_rules(static_cast<size_t>(l->base_entry)));
  // Reading order matters: placing newmsg and x onto msg, x gives newmsg, msg, x, with the later
  // x's prompts.
  for (const Rule& rule : l->rules) placer.place(Rule(rule));
  return placer.take();
}

const ContentsList& tts_section_contents(size_t index) {
  const Language* l = tts_language_at(index);
  return l ? tts_get_contents(l->id) : no_contents();
}

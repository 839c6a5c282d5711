#include "langpack/language_table.h"

int32_t default_rule_index = -1;

namespace {
std::vector<Language>& table() {
  static std::vector<Language>* t = new std::vector<Language>();
  return *t;
}
}  // namespace

const RuleList& tts_get_rules(int32_t id) {
  for (const Language& l : table()) {
    if (l.id == id) return l.rules;
  }
  static const RuleList* empty = new RuleList();
  return *empty;
}

const ContentsList& tts_get_contents(int32_t id) {
  for (const Language& l : table()) {
    if (l.id == id) return l.contents;
  }
  static const ContentsList* empty = new ContentsList();
  return *empty;
}

void tts_append_language(Language language) { table().push_back(std::move(language)); }

void tts_set_contents(int32_t id, const ContentsList& contents) {
  for (Language& l : table()) {
    if (l.id == id) l.contents = contents;
  }
}

void tts_clear_languages() { table().clear(); }

size_t tts_language_count() { return table().size(); }

const Language* tts_language_at(size_t index) {
  return index < table().size() ? &table()[index] : nullptr;
}

// Lookups by identifier: the first entry wins, unknown identifiers share one empty list.
#include "langpack/language_table.h"

#include <gtest/gtest.h>

namespace {

Language language(int32_t id, const char* rule_name, const char* contents_name) {
  Language l;
  l.id = id;
  l.rules.push_back(Rule{rule_name, {}, {}});
  l.contents.push_back(ContentsEntry{contents_name, "text"});
  return l;
}

TEST(LanguageTable, LookupsByIdentifier) {
  LanguageTable table;
  const RuleList* empty_rules = &tts_get_rules(table, 9);
  const ContentsList* empty_contents = &tts_get_contents(table, 9);
  EXPECT_TRUE(empty_rules->empty());
  EXPECT_TRUE(empty_contents->empty());
  EXPECT_EQ(&tts_get_rules(table, 10), empty_rules);  // one shared empty list
  EXPECT_EQ(&tts_get_contents(table, 10), empty_contents);

  tts_append_language(table, language(5, "first", "first.wav"));
  tts_append_language(table, language(5, "second", "second.wav"));
  tts_append_language(table, language(6, "other", "other.wav"));
  EXPECT_EQ(tts_get_rules(table, 5)[0].name, "first");
  EXPECT_EQ(tts_get_contents(table, 5)[0].name, "first.wav");
  EXPECT_EQ(tts_get_rules(table, 6)[0].name, "other");

  ContentsList replaced = {ContentsEntry{"new.wav", "new"}};
  tts_set_contents(table, 5, replaced);
  // The first entry holds the list, the others of the identifier share it.
  EXPECT_EQ(tts_language_at(table, 0)->contents[0].name, "new.wav");
  EXPECT_TRUE(tts_language_at(table, 1)->contents.empty());
  EXPECT_EQ(tts_section_contents(table, 1)[0].name, "new.wav");
  EXPECT_EQ(tts_section_contents(table, 2)[0].name, "other.wav");

  tts_clear_languages(table);
  EXPECT_EQ(tts_language_count(table), 0u);
  EXPECT_EQ(&tts_get_rules(table, 5), empty_rules);
}

}  // namespace

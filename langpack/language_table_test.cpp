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
  tts_clear_languages();
  const RuleList* empty_rules = &tts_get_rules(9);
  const ContentsList* empty_contents = &tts_get_contents(9);
  EXPECT_TRUE(empty_rules->empty());
  EXPECT_TRUE(empty_contents->empty());
  EXPECT_EQ(&tts_get_rules(10), empty_rules);  // one shared empty list
  EXPECT_EQ(&tts_get_contents(10), empty_contents);

  tts_append_language(language(5, "first", "first.wav"));
  tts_append_language(language(5, "second", "second.wav"));
  tts_append_language(language(6, "other", "other.wav"));
  EXPECT_EQ(tts_get_rules(5)[0].name, "first");
  EXPECT_EQ(tts_get_contents(5)[0].name, "first.wav");
  EXPECT_EQ(tts_get_rules(6)[0].name, "other");

  ContentsList replaced = {ContentsEntry{"new.wav", "new"}};
  tts_set_contents(5, replaced);
  // The first entry holds the list, the others of the identifier share it.
  EXPECT_EQ(tts_language_at(0)->contents[0].name, "new.wav");
  EXPECT_TRUE(tts_language_at(1)->contents.empty());
  EXPECT_EQ(tts_section_contents(1)[0].name, "new.wav");
  EXPECT_EQ(tts_section_contents(2)[0].name, "other.wav");

  tts_clear_languages();
  EXPECT_EQ(tts_language_count(), 0u);
  EXPECT_EQ(&tts_get_rules(5), empty_rules);
}

}  // namespace

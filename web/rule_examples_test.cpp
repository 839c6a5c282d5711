// Every slot type's example, typed after its keyword, is taken by its rule with no warning.
#include "web/rule_examples.h"

#include <gtest/gtest.h>

#include "explain/explain.h"
#include "explain/test_pack.h"
#include "langpack/var_types.h"

namespace web {
namespace {

TEST(RuleExamples, EachExampleFitsItsSlotType) {
  const char* slots[] = {
      "<VAR_DIGITS|0>",    "<VAR_WORD|0>",      "<VAR_DATE|0>",
      "<VAR_DATE|1>",     "<VAR_TIME|0>",      "<VAR_TIME|1>",      "<VAR_WAV|0>",
      "<VAR_ANNOUNCE|0>", "<VAR_SPELL|0>",     "<VAR_SPELL|1>",     "<VAR_FLOAT|0>",
      "<VAR_MONEY|0>",    "<VAR_MONEY|1>",     "<VAR_NUMBER_ES_F>", "<VAR_NUMBER_ES_M>",
      "<VAR_NUMBER_ES_T>", "<VAR_NUMERAL_ES_F>", "<VAR_NUMERAL_ES_M>",
  };
  std::vector<std::string> rules;
  for (size_t i = 0; i < std::size(slots); ++i) {
    rules.push_back("R" + std::string(1, static_cast<char>('A' + i)) + " " + slots[i] + " : #1");
  }
  rules.push_back("DOS <VAR_DIGITS|0> <VAR_SPELL|0> : #1 #2");
  rules.push_back("DEFAULT : p_x.wav");
  TestPack pack;
  pack.write(rules, {});
  RunContext run;
  ExplainPack loaded;
  std::string err;
  ASSERT_TRUE(explain_load_pack(run, pack.dir(), 0, &loaded, &err)) << err;
  const std::vector<RuleExample> examples =
      rule_examples(tts_get_rules(loaded.languages, loaded.id));
  ASSERT_EQ(examples.size(), rules.size() - 1);  // DEFAULT is no keyword
  EXPECT_EQ(examples.back().message, "DOS 5512345678 \"Ana Lu\"");
  EXPECT_EQ(examples.back().slots, "<VAR_DIGITS|0> <VAR_SPELL|0>");
  for (const RuleExample& e : examples) {
    const Explanation ex = explain_message(loaded, e.message, "en-uk");
    EXPECT_EQ(ex.rule_name, e.keyword) << e.message;
    EXPECT_EQ(ex.slots.size(), e.keyword == "DOS" ? 2u : 1u) << e.message;
    // Every type has its own format in words.
    for (const SlotType& t : e.types) {
      EXPECT_NE(slot_format(t.type, t.variant).name, Txt::SLOT_OTHER) << e.message;
    }
    for (const LoggedLine& l : ex.lines) {
      // Only the loader's missing recordings and their reasons (this pack has no recordings);
      // nothing from the engine.
      EXPECT_TRUE(l.text.starts_with("RAW item: [") || l.text.starts_with("Reason: "))
          << e.message << ": " << l.text;
    }
  }
}

TEST(RuleExamples, FormatLinesInBothLanguages) {
  EXPECT_EQ(slot_format_line(Lang::ES, {VAR_DATE, 0}), "fecha: mes/día/año, por ejemplo 12/25/2026");
  EXPECT_EQ(slot_format_line(Lang::EN, {VAR_TIME, 1}),
            "duration: hours:minutes, for example 1:21");
}

}  // namespace
}  // namespace web

// The lead-in item goes into exactly the lines the reader takes as rules with items.
#include "pack_build/pack_lead_in.h"

#include <gtest/gtest.h>

#include <string>

#include "langpack/language_reader.h"

namespace {

TEST(LeadInRulesText, GoesFirstInEveryRuleLineWithItems) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"HOLA : a.wav\n", "HOLA : lead_in.wav  a.wav\n"},
      {"AUDIO <VAR_WAV|0> :#1\n", "AUDIO <VAR_WAV|0> : lead_in.wav #1\n"},
      {"DEFAULT : a.wav <!-- nota: b.wav -->\n", "DEFAULT : lead_in.wav  a.wav <!-- nota: b.wav -->\n"},
      {"T : x.wav : y.wav\n", "T : lead_in.wav  x.wav : y.wav\n"},  // the first ":" divides
      {"HOLA : a.wav\r\n", "HOLA : lead_in.wav  a.wav\r\n"},
      {"HOLA : a.wav", "HOLA : lead_in.wav  a.wav"},  // a last line without its line end
      // No items: no lead-in, so that such a rule still gives no sound.
      {"VACIA :\n", "VACIA :\n"},
      {"VACIA :   <!-- : a.wav -->\n", "VACIA :   <!-- : a.wav -->\n"},
      // Not rule lines, or no ":" before the comment: as written.
      {"x<!-- : a.wav\n", "x<!-- : a.wav\n"},
      {"<LANGUAGE> es-mx : a.wav\n", "<LANGUAGE> es-mx : a.wav\n"},
      {"   <!-- A : a.wav\n", "   <!-- A : a.wav\n"},
      {" \t\n", " \t\n"},
      {"<!- EOF ->\nHOLA : a.wav\n", "<!- EOF ->\nHOLA : a.wav\n"},
      {" <!- EOF -> : a.wav\n", " <!- EOF -> : lead_in.wav  a.wav\n"},  // not the end marker
  };
  for (const Case& c : cases) {
    std::string out, error;
    ASSERT_TRUE(pack_lead_in_rules_text(c.in, &out, &error)) << c.in << error;
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(LeadInRulesText, RefusesALineItWouldMakeTooLongAndLeavesASkippedOne) {
  const std::string head = "<LANGUAGE>\nA : a.wav\n";
  std::string out, error;
  const std::string near_limit = "B : " + std::string(LANG_LINE_LIMIT - 10, 'b') + ".wav";
  EXPECT_FALSE(pack_lead_in_rules_text(head + near_limit + "\n", &out, &error));
  EXPECT_EQ(error, "rules.txt:3: no room for the lead-in item (1033 bytes, at most 1022)");
  // A line the reader skips as too long stays as it is.
  const std::string too_long = "C : " + std::string(LANG_LINE_LIMIT, 'c') + ".wav\n";
  ASSERT_TRUE(pack_lead_in_rules_text(head + too_long, &out, &error)) << error;
  EXPECT_EQ(out, "<LANGUAGE>\nA : lead_in.wav  a.wav\n" + too_long);
}

TEST(LeadInContentsText, AnEmptyEntryFirstInEverySection) {
  EXPECT_EQ(pack_lead_in_contents_text("<!-- x -->\n<LANGUAGE> es-mx\na.wav:A\n<LANGUAGE>\r\nb.wav:B\n"
                                       "<!- EOF ->\n<LANGUAGE>\n"),
            "<!-- x -->\n<LANGUAGE> es-mx\nlead_in.wav:\na.wav:A\n<LANGUAGE>\r\nlead_in.wav:\r\n"
            "b.wav:B\n<!- EOF ->\n<LANGUAGE>\n");
  EXPECT_EQ(pack_lead_in_contents_text("<LANGUAGE>"), "<LANGUAGE>\nlead_in.wav:\n");
  EXPECT_EQ(pack_lead_in_contents_text("  <!-- <LANGUAGE> -->\n"), "  <!-- <LANGUAGE> -->\n");
}

TEST(LeadInRuleList, FirstInEveryRuleWithItems) {
  RuleList rules(2);
  rules[0].prompts = {PromptItem{"#1"}, PromptItem{"a.wav", 0, 1}};
  pack_lead_in_rule_list(&rules);
  ASSERT_EQ(rules[0].prompts.size(), 3u);
  EXPECT_EQ(rules[0].prompts[0].text, LEAD_IN_ITEM);
  EXPECT_EQ(rules[0].prompts[0].depends_on, -1);
  EXPECT_EQ(rules[0].prompts[1].text, "#1");
  EXPECT_TRUE(rules[1].prompts.empty());
}

}  // namespace

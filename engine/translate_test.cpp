// translate end to end on small in-memory rule sets: the checks in their order with their
// messages, and a LLAMADA message with a quoted name carried through every step.
#include "engine/engine_test_util.h"
#include "engine/limits.h"
#include "engine/request.h"
#include "engine/testing/translate_testing.h"
#include "langpack/testing/rule_testing.h"

namespace {

const LogLine TOO_LONG = err("ERROR !! <translate> String is too long for TTS limited");
const LogLine EMPTY = err("ERROR !! <translate> Empty string supplyed");
const LogLine FORBIDDEN = err("ERROR !! <encode_template> Forbidden symbols. ");
const LogLine ODD = err("ERROR !! <encode_template> Wrong number of apostrophes. ");
const LogLine NO_RULES = err("ERROR !! <translate> Rule table is empty");
const LogLine UNMATCHED =
    err("ERROR !! <translate> Unable to match input string to any of the rules ");

// Tests call load to fill the language table, then run translates against it and gives the prompt
// list.
class TranslateTest : public EngineTest {
 protected:
  PromptList run(const std::string& message, int32_t mode = 0) {
    return tts_translate(log, languages, message, TEST_LANGUAGE, mode, "es-mx");
  }
};

// Each check ends the work at its step: later checks log nothing.
TEST_F(TranslateTest, ChecksInOrder) {
  struct Case {
    std::string message;
    bool with_rules;
    std::vector<LogLine> log;
  };
  // The first message is 6 characters plus MESSAGE_LIMIT - 5, one over the limit. It also holds
  // "<<", so a lone TOO_LONG line shows that the length is checked first. Other rows likewise
  // break a later check too: the blank message, the forbidden symbols and the odd quote all run
  // without rules, yet NO_RULES is not reported.
  const Case cases[] = {
      {"SALDO " + std::string(MESSAGE_LIMIT - 5, '<'), true, {TOO_LONG}},  // length before encoding
      {" \t\r\n ", false, {EMPTY}},                           // emptiness before the rules
      {"SALDO << 5", false, {FORBIDDEN}},                     // encoding before the rules
      {"SALDO \"5", false, {ODD}},
      {"SALDO 5", false, {NO_RULES}},
      {"NADA 5", true, {err("ERROR !! No rule found for: NADA 5"), UNMATCHED}},
      {"SALDO x", true,
       {warn("WARNING !! NoMatch word: [x] for rule [SALDO] found. Skipping ..."),
        err("ERROR !! String: [x] doesn't match rule: [SALDO]"), UNMATCHED}},
      {std::string(CLEAR_STRING_LIMIT + 1, 'S'), true,
       {err("ERROR !! <clear_string> String is too long for TTS limited"), EMPTY}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 20));
    // The table is shared by all rows, so rules loaded for an earlier row would otherwise still be
    // there for a row that needs none.
    tts_clear_languages(languages);
    if (c.with_rules) load({rule("SALDO", {slot(VAR_DIGITS)}, {rec("saldo.wav"), ref(1)})});
    // The old entry must be gone after a failure, which shows that the list is cleared and not
    // merely left unfilled.
    PromptList out = {"stale"};
    // Built here instead of through run, because the test needs a list that is already filled and
    // a look at the request's own prompt_list.
    Request r(log, languages, c.message, TEST_LANGUAGE, 0, "es-mx");
    r.translate(&out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(r.prompt_list.empty());
    EXPECT_EQ(take_log(), c.log);
  }
}

TEST_F(TranslateTest, LengthLimitCountsTheNormalisedMessage) {
  load({rule("SALDO", {slot(VAR_WORD)}, {ref(1)})});
  // Quotes count; surrounding white space does not.
  const std::string word(MESSAGE_LIMIT - 8, 'a');
  const std::string longest = "SALDO \"" + word + "\"";
  ASSERT_EQ(longest.size(), MESSAGE_LIMIT);
  EXPECT_EQ(run("\t " + longest + " \r\n", 1), PromptList{word});
  EXPECT_TRUE(take_log().empty());
  // One character more, placed after the closing quote, is enough to be refused.
  EXPECT_TRUE(run(longest + "a").empty());
  EXPECT_EQ(take_log(), std::vector<LogLine>{TOO_LONG});
}

TEST_F(TranslateTest, UnknownLanguageHasNoRules) {
  load({rule("SALDO", {}, {rec("saldo.wav")})});
  // The table does hold rules, but for another identifier. The empty rule list is caught before
  // matching starts, so NO_RULES is the only line.
  EXPECT_TRUE(tts_translate(log, languages, "SALDO", TEST_LANGUAGE + 1, 0, "es-mx").empty());
  EXPECT_EQ(take_log(), std::vector<LogLine>{NO_RULES});
}

TEST_F(TranslateTest, QuotedNameGoesToDefault) {
  load({rule("SALDO", {}, {rec("saldo.wav")}),
        rule("DEFAULT", {slot(VAR_WORD)}, {rec("perdon.wav"), ref(1)})});
  // The message becomes <<0>> before matching, so the SALDO rule does not occur in it. The
  // fallback makes it "<<0>> DEFAULT", and the slot then receives the literal SALDO.
  EXPECT_EQ(run("\"SALDO\""), (PromptList{"*SYSCOM*perdon.wav", "*SYSCOM*SALDO.wav"}));
  EXPECT_EQ(run("SALDO"), PromptList{"*SYSCOM*saldo.wav"});
  EXPECT_TRUE(take_log().empty());
}

TEST_F(TranslateTest, ComposerErrorsKeepTheRest) {
  load({rule("AVISO", {slot(VAR_ANNOUNCE)}, {rec("a.wav"), ref(1), ref(2), rec("b.wav")})});
  // The malformed value and the reference to a second slot, which the rule does not have, add no
  // entries, but the recordings on both sides of them stay.
  EXPECT_EQ(run("AVISO 5|"), (PromptList{"*SYSCOM*a.wav", "*SYSCOM*b.wav"}));
  EXPECT_EQ(take_log(),
            (std::vector<LogLine>{err("ERROR !! Wrong ANNOUNCE format."),
                                  err("ERROR !! <composer> No match for variables for rule [AVISO]")}));
}

TEST_F(TranslateTest, ResultIsACopy) {
  load({rule("HOLA", {}, {rec("hola.wav")})});
  Request r(log, languages, "HOLA", TEST_LANGUAGE, 0, "");
  PromptList out;
  r.translate(&out);
  EXPECT_EQ(out, PromptList{"*SYSCOM*hola.wav"});
  // The request keeps its own list after translate, so the result is assigned as a copy and not
  // moved out.
  EXPECT_EQ(r.prompt_list, out);
  EXPECT_EQ(r.message, "HOLA");
  EXPECT_EQ(r.rule_index, 0);
}

// Rules SALDO then LLAMADA and a message with digits and a quoted name; the digit and
// spelling readings come from the language's verbalisers.
class QuotedNameCallTest : public TranslateTest {
 protected:
  // The base SetUp runs first, before anything is loaded. The two alternatives share one count,
  // the call number in the first slot: 1 takes p_llamada.wav and 12 takes p_llamadas.wav. The
  // pairs at the end are the texts that mode 1 gives in place of recordings.
  void SetUp() override {
    TranslateTest::SetUp();
    load({rule("SALDO", {slot(VAR_MONEY)}, {rec("p_saldo.wav"), ref(1)}),
          rule("LLAMADA", {slot(VAR_DIGITS), slot(VAR_SPELL)},
               {rec("p_tiene.wav"), alt("p_llamada.wav", 0, 1), alt("p_llamadas.wav", 0, 2),
                ref(1), rec("p_de.wav"), ref(2)})},
         {{"p_tiene.wav", "tiene"}, {"p_llamadas.wav", "llamadas"}});
  }
  // The blanks, the tab and the line end around the words test the normalising; the blank inside
  // the quotes must survive it.
  const std::string message = "  LLAMADA\t12 \"Ana Lu\"\r\n";
};

TEST_F(QuotedNameCallTest, RequestState) {
  Request r(log, languages, message, TEST_LANGUAGE, 0, "es-mx");
  // The white space is already normalised when the Request is built, before translate is called.
  EXPECT_EQ(r.message, "LLAMADA 12 \"Ana Lu\"");
  PromptList out;
  r.translate(&out);
  // translate overwrites the message with its encoded form, so the quoted text is found only in
  // literals from here on.
  EXPECT_EQ(r.message, "LLAMADA 12 <<0>>");
  EXPECT_EQ(r.literals, std::vector<std::string>{"Ana Lu"});
  EXPECT_EQ(r.rule_index, 1);
  // The lines below index both words, so a wrong count has to stop the test here.
  ASSERT_EQ(r.words.size(), 2u);
  EXPECT_EQ(r.words[0].text, "12");
  EXPECT_EQ(r.words[0].type, VAR_DIGITS);
  // The matched word holds the decoded literal, not the placeholder that stands in the message.
  EXPECT_EQ(r.words[1].text, "Ana Lu");
  EXPECT_EQ(r.words[1].type, VAR_SPELL);
  EXPECT_TRUE(take_log().empty());
}

// The count is 2 recordings, 4 entries for 12 (T1 and M2, each followed by a silence), p_de.wav,
// and 6 for the characters of "Ana Lu", whose blank has a prompt of its own.
TEST_F(QuotedNameCallTest, ModeZeroGivesThirteenEntries) {
  const std::string silence = "*SYSCOM*silence300.wav";
  EXPECT_EQ(run(message, 0),
            (PromptList{"*SYSCOM*p_tiene.wav", "*SYSCOM*p_llamadas.wav", "*SYSCOM*T1.wav", silence,
                        "*SYSCOM*M2.wav", silence, "*SYSCOM*p_de.wav", "*SYSCOM*a.wav",
                        "*SYSCOM*n.wav", "*SYSCOM*a.wav", "*SYSCOM*K_blank.wav", "*SYSCOM*l.wav",
                        "*SYSCOM*u.wav"}));
}

// In this mode the values stay as text: 12 is one entry, and the name is split at its blank into
// two.
TEST_F(QuotedNameCallTest, ModeOneGivesSixEntries) {
  // p_de.wav has no contents entry: its entry is empty.
  EXPECT_EQ(run(message, 1), (PromptList{"tiene", "llamadas", "12", "", "Ana", "Lu"}));
}

// The same rules from their lines, as a language pack holds them.
TEST_F(TranslateTest, QuotedNameCallFromRuleLines) {
  // Both lines are parsed into one list, in the order in which the other tests build their rules.
  RuleList rules;
  ASSERT_TRUE(tts_parse_rule("SALDO <VAR_MONEY|0> : p_saldo.wav #1", &rules));
  ASSERT_TRUE(tts_parse_rule(
      "LLAMADA <VAR_DIGITS|0> <VAR_SPELL|0> : p_tiene.wav p_llamada.wav/p_llamadas.wav/1 #1 "
      "p_de.wav #2",
      &rules));
  load(rules);
  const std::string silence = "*SYSCOM*silence300.wav";
  EXPECT_EQ(run("  LLAMADA\t12 \"Ana Lu\"\r\n", 0),
            (PromptList{"*SYSCOM*p_tiene.wav", "*SYSCOM*p_llamadas.wav", "*SYSCOM*T1.wav", silence,
                        "*SYSCOM*M2.wav", silence, "*SYSCOM*p_de.wav", "*SYSCOM*a.wav",
                        "*SYSCOM*n.wav", "*SYSCOM*a.wav", "*SYSCOM*K_blank.wav", "*SYSCOM*l.wav",
                        "*SYSCOM*u.wav"}));
  // A count of 1 takes the singular recording, and the single digit and single letter show the
  // shortest reading of each slot.
  EXPECT_EQ(run("LLAMADA 1 \"x\"", 0),
            (PromptList{"*SYSCOM*p_tiene.wav", "*SYSCOM*p_llamada.wav", "*SYSCOM*T1.wav", silence,
                        "*SYSCOM*p_de.wav", "*SYSCOM*x.wav"}));
}

}  // namespace

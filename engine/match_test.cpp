// Rule selection and the slot-filling scan.
#include "engine/match.h"

#include "engine/engine_test_util.h"
#include "engine/rule_select.h"
#include "engine/template.h"

namespace {

// Runs the rule search and the slot-filling scan on small rule lists built in each test. A message
// normally goes through encoded, which normalises it and swaps quoted parts for placeholders, then
// through match_rule, which picks a rule and offers the words to its slots. The tests then compare
// the words taken, the rule index and the exact log lines. Log checks are cumulative between calls
// to take_log, so a test that matches twice reads the log after each match.
class MatchTest : public EngineTest {
 protected:
  // A request whose message has been encoded, as translate leaves it before matching.
  Request encoded(const std::string& message) {
    // No Statuses is passed, so failures are reported to log, where take_log can see them.
    Request r(log, languages, message, TEST_LANGUAGE, 0, "es-mx");
    std::optional<std::string> e = encode_template(log, r.message, &r.literals);
    EXPECT_TRUE(e);
    // A failed encoding marks the test as failed but does not stop it; the message is then empty.
    r.message = e.value_or("");
    return r;
  }
  // Holds just the words that slots took, in slot order; skipped words are not among them.
  static std::vector<std::string> texts(const Request& r) {
    std::vector<std::string> out;
    for (const MatchedWord& w : r.words) out.push_back(w.text);
    return out;
  }
};

constexpr const char* NO_MATCH = "WARNING !! NoMatch word: [%s] for rule [%s] found. Skipping ...";

// The word is expected in decoded form, as the scan reports it, with quotes and placeholders gone.
std::string no_match(const std::string& word, const std::string& rule) {
  char line[512];
  std::snprintf(line, sizeof line, NO_MATCH, word.c_str(), rule.c_str());
  return line;
}
// The word here is the last one the scan took, whether a slot accepted it or not.
std::string doesnt_match(const std::string& word, const std::string& rule) {
  return "ERROR !! String: [" + word + "] doesn't match rule: [" + rule + "]";
}

// The name is searched as a case-sensitive substring, not as a whole word: "MEDIODIA 5" selects
// DIA. List order beats position and length, so "xMENSAJEx DIA" gives 1 although DIA also occurs.
TEST_F(MatchTest, FindRuleTakesFirstNameInListOrder) {
  // In the order the loader builds: a name that holds another stands before it.
  load({rule("MENSAJES"), rule("MENSAJE"), rule("DIA"), rule("SALDO")});
  struct Case {
    std::string message;
    int32_t index;
  };
  const Case cases[] = {
      {"MENSAJES 3", 0}, {"MENSAJE 3", 1},  {"MEDIODIA 5", 2}, {"5 SALDO", 3},
      {"saldo 5", -1},   {"<<0>> 5", -1},   {"SALD O", -1},    {"xMENSAJEx DIA", 1},
  };
  for (const Case& c : cases) {
    Request r(log, languages, c.message, TEST_LANGUAGE, 0, "");
    EXPECT_EQ(find_rule(r), c.index) << c.message;
  }
  // Finding no name is not reported by find_rule itself; the error comes when match_rule has no
  // default to fall back on.
  EXPECT_TRUE(take_log().empty());
}

// Nothing is loaded, so the language has no rule list at all, which is reported, unlike a list
// without a matching name.
TEST_F(MatchTest, FindRuleWithoutRules) {
  Request r(log, languages, "SALDO 5", TEST_LANGUAGE, 0, "");
  EXPECT_EQ(find_rule(r), -1);
  EXPECT_EQ(take_log(), std::vector<LogLine>{err("ERROR !! No such language initialized.")});
}

TEST_F(MatchTest, DefaultFallbackAppendsName) {
  load({rule("SALDO", {slot(VAR_DIGITS)}), rule("DEFAULT", {slot(VAR_SPELL), slot(VAR_DIGITS)})});
  Request r = encoded("\"SALDO\" 5");  // a quoted name selects nothing
  ASSERT_TRUE(match_rule(&r));
  EXPECT_EQ(r.rule_index, 1);
  // The appended name gives the scan a rule name to find. It stands last, so both earlier words
  // are offered to slots and the name itself is not.
  EXPECT_EQ(r.message, "<<0>> 5 DEFAULT");
  EXPECT_EQ(texts(r), (std::vector<std::string>{"SALDO", "5"}));
  EXPECT_TRUE(take_log().empty());
}

TEST_F(MatchTest, NoRuleAndNoDefault) {
  load({rule("SALDO")});
  Request r = encoded("\"SALDO\" 5");
  EXPECT_FALSE(match_rule(&r));
  EXPECT_EQ(r.rule_index, -1);
  EXPECT_EQ(r.message, "<<0>> 5");
  EXPECT_EQ(take_log(), std::vector<LogLine>{err("ERROR !! No rule found for: <<0>> 5")});
}

TEST_F(MatchTest, DefaultIndexOutsideListIsNoDefault) {
  load({rule("SALDO")});
  // The list holds one rule, so index 5 must be treated like a missing default rather than used to
  // read the list.
  languages.default_rule_index = 5;
  Request r = encoded("hola");
  EXPECT_FALSE(match_rule(&r));
  EXPECT_EQ(take_log(), std::vector<LogLine>{err("ERROR !! No rule found for: hola")});
}

// Where the scan goes on after the word that holds the rule's name.
TEST_F(MatchTest, ScanAroundTheName) {
  struct Case {
    std::string message;
    size_t slots;  // text slots, which take any word
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"SALDO 5", 1, {"5"}},
      {"5 SALDO 7", 2, {"5", "7"}},
      {"SALDO   5", 1, {"5"}},
      {"SALDOXY 5", 2, {"Y", "5"}},      // the character right after the name is dropped
      {"SALDOXYZ", 1, {"YZ"}},
      {"XSALDO SALDO 5", 3, {"XSALDO", "SALDO", "5"}},  // the name first occurs inside XSALDO
      {"SALDO", 0, {}},
      {"SALDO \"a b\" 5", 2, {"a b", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Each case needs its own slot count, so the previous rule is cleared before the new one is
    // loaded.
    tts_clear_languages(languages);
    load({rule("SALDO", std::vector<VariableSlot>(c.slots, slot(VAR_SPELL, 4)))});
    Request r = encoded(c.message);
    EXPECT_TRUE(match_rule(&r));
    // For "SALDOXYZ" the name starts at 0 and has 5 characters, so the scan resumes at 6 and
    // offers "YZ". In "XSALDO SALDO 5" the name is first found at 1, where no word starts, so all
    // three words are offered. A quoted "a b" travels as one placeholder, so its blank does not
    // split it.
    EXPECT_EQ(texts(r), c.words);
    for (const MatchedWord& w : r.words) {
      EXPECT_EQ(w.type, VAR_SPELL);
      EXPECT_EQ(w.variant, 4);
    }
    EXPECT_TRUE(take_log().empty());
  }
}

TEST_F(MatchTest, NameWithOneMoreCharacterEndsTheScan) {
  load({rule("SALDO", {slot(VAR_DIGITS)})});
  // The name ends at 5 and the word at 6, so resuming one character past the name lands exactly on
  // the word's end. The scan stops there and "5" is never offered.
  Request r = encoded("SALDOS 5");
  EXPECT_FALSE(match_rule(&r));
  EXPECT_TRUE(r.words.empty());
  // The scan stopped on the word that holds the name; that word is shown.
  EXPECT_EQ(take_log(), std::vector<LogLine>{err(doesnt_match("SALDOS", "SALDO"))});
}

TEST_F(MatchTest, WordsThatFitNoSlotAreSkipped) {
  load({rule("FECHA", {slot(VAR_DATE, 1)})});
  Request r = encoded("FECHA hola 12/25/2003");
  ASSERT_TRUE(match_rule(&r));
  ASSERT_EQ(r.words.size(), 1u);
  EXPECT_EQ(r.words[0].text, "12/25/2003");
  EXPECT_EQ(r.words[0].type, VAR_DATE);
  EXPECT_EQ(r.words[0].variant, 1);
  EXPECT_EQ(take_log(), std::vector<LogLine>{warn(no_match("hola", "FECHA"))});

  // The month comes first, so 25 is refused. The same word appears twice in the log: once as
  // skipped, once as the last word taken when the count check fails.
  Request bad = encoded("FECHA 25/12/2003");
  EXPECT_FALSE(match_rule(&bad));
  EXPECT_EQ(take_log(), (std::vector<LogLine>{warn(no_match("25/12/2003", "FECHA")),
                                              err(doesnt_match("25/12/2003", "FECHA"))}));
}

TEST_F(MatchTest, SlotsFillInOrderAndWait) {
  // A refused word does not advance to the next slot. Once the three slots are full, "extra" is
  // skipped as well, without failing the match.
  load({rule("PAGO", {slot(VAR_DIGITS), slot(VAR_MONEY), slot(VAR_WORD)})});
  // "x" does not fit the digits slot, which waits; "1.5" then does not fit it either.
  Request r = encoded("PAGO x 12 1.5 menu extra");
  ASSERT_TRUE(match_rule(&r));
  ASSERT_EQ(r.words.size(), 3u);
  EXPECT_EQ(r.words[0].text, "12");
  EXPECT_EQ(r.words[0].type, VAR_DIGITS);
  EXPECT_EQ(r.words[1].text, "1.5");
  EXPECT_EQ(r.words[1].type, VAR_MONEY);
  EXPECT_EQ(r.words[2].text, "menu");
  EXPECT_EQ(take_log(), (std::vector<LogLine>{warn(no_match("x", "PAGO")),
                                              warn(no_match("extra", "PAGO"))}));
  // The skipped words as values too, for callers that show them.
  EXPECT_EQ(r.skipped_words, (std::vector<std::string>{"x", "extra"}));

  // Digits refuses "1.5" and takes "12", leaving two slots open. The error names "12" though it
  // was accepted, and the words filled so far stay in the request.
  Request short_of_words = encoded("PAGO 1.5 12");
  EXPECT_FALSE(match_rule(&short_of_words));
  EXPECT_EQ(texts(short_of_words), std::vector<std::string>{"12"});
  EXPECT_EQ(take_log(), (std::vector<LogLine>{warn(no_match("1.5", "PAGO")),
                                              err(doesnt_match("12", "PAGO"))}));
}

TEST_F(MatchTest, PlaceholdersAreDecodedInMessages) {
  load({rule("HORA", {slot(VAR_TIME)})});
  Request r = encoded("HORA \"las doce\" \"12:30\" \"y media\"");
  ASSERT_TRUE(match_rule(&r));
  EXPECT_EQ(texts(r), std::vector<std::string>{"12:30"});
  EXPECT_EQ(take_log(), (std::vector<LogLine>{warn(no_match("las doce", "HORA")),
                                              warn(no_match("y media", "HORA"))}));

  Request bad = encoded("HORA \"a b\"");
  EXPECT_FALSE(match_rule(&bad));
  EXPECT_EQ(take_log(), (std::vector<LogLine>{warn(no_match("a b", "HORA")),
                                              err(doesnt_match("a b", "HORA"))}));
}

TEST_F(MatchTest, RuleWithoutSlotsWarnsEveryOtherWord) {
  load({rule("HOLA")});
  Request r = encoded("uno HOLA dos");
  // Zero words for zero slots counts as a full match, so the skipped words only cause warnings.
  EXPECT_TRUE(match_rule(&r));
  EXPECT_TRUE(r.words.empty());
  EXPECT_EQ(take_log(), (std::vector<LogLine>{warn(no_match("uno", "HOLA")),
                                              warn(no_match("dos", "HOLA"))}));
}

TEST_F(MatchTest, SpanishNumberAndSpellSlots) {
  // The slot's type and variant are copied to the word, so the 2 set here must come back with
  // "21".
  load({rule("N", {slot(VAR_NUMBER_ES_F, 2), slot(VAR_SPELL)})});
  Request r = encoded("N 21 caf\xE9");
  ASSERT_TRUE(match_rule(&r));
  ASSERT_EQ(r.words.size(), 2u);
  EXPECT_EQ(r.words[0].type, VAR_NUMBER_ES_F);
  EXPECT_EQ(r.words[0].variant, 2);
  EXPECT_EQ(r.words[1].text, "caf\xE9");  // unclassified: only a text slot takes it
}

}  // namespace

// The composer: recordings by mode, alternatives, variable references, the dispatch table,
// the date, announcement and money preparation, split_prompts and prompt_name. The
// verbalisers are replaced by fakes that write what they were given as one token.
#include "engine/composer.h"

#include <algorithm>

#include "engine/engine_test_util.h"
#include "engine/language_registry.h"
#include "engine/limits.h"

namespace {

// The colon goes in only once something has been written, so empty parts after the first still
// leave their colon. {"date", "1", "3", "", "", ""} gives "date:1:3:::", which keeps an empty
// field visible in an expectation.
std::string join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ":") + p;
  return out;
}
std::string num(int32_t v) { return std::to_string(v); }
// The vocabulary a handler passed on: nothing for the base one (0), so that the base
// expectations read as they always did.
constexpr int32_t EXTENDED_VOCABULARY = 1;
// Because the suffix is glued on without a space, it stays part of the same token when the
// composer cuts the text, and a lost vocabulary shows up as a missing "+x".
std::string vocab(int32_t v) { return v == EXTENDED_VOCABULARY ? "+x" : ""; }

void fake_time(int32_t mode, int32_t variant, std::string* t, const std::string& value,
               int32_t v) {
  *t = join({"time", num(mode), num(variant), value}) + vocab(v);
}
// The last parameter is left unnamed and out of the token, so these tests say nothing about the
// value the handler passes there.
void fake_date(int32_t mode, int32_t variant, std::string* t, const std::string& m,
               const std::string& d, const std::string& y, int32_t v, int64_t) {
  *t = join({"date", num(mode), num(variant), m, d, y}) + vocab(v);
}
void fake_announcement(int32_t mode, int32_t variant, std::string* t, const int32_t c[7],
                       int32_t v) {
  *t = join({"announce", num(mode), num(variant), num(c[0]), num(c[1]), num(c[2]), num(c[3]),
             num(c[4]), num(c[5]), num(c[6])}) +
       vocab(v);
}
// This reading gets no vocabulary, so its tokens never end in "+x". For "12" in mode 0 with
// variant 0 it writes "  D1 D2 0/0"; the mode and variant form a token of their own, which is cut,
// marked and followed by a pause like a digit.
void fake_digits(int32_t mode, int32_t variant, std::string* t, const std::string& value) {
  // Like the real reading, one token per digit with blanks around.
  *t = "  ";
  for (char c : value) *t += std::string("D") + c + " ";
  *t += num(mode) + "/" + num(variant);
}
void fake_spelled(int32_t mode, int32_t variant, std::string* t, const std::string& value,
                  int32_t v) {
  *t = join({"spell", num(mode), num(variant), value}) + vocab(v);
}
void fake_decimal(int32_t mode, int32_t variant, std::string* t, const std::string& value,
                  int32_t v) {
  *t = join({"decimal", num(mode), num(variant), value}) + vocab(v);
}
void fake_money(int32_t mode, int32_t variant, std::string* t, const std::string& value,
                const std::string& lsn, int32_t v) {
  *t = join({"money", num(mode), num(variant), value, lsn}) + vocab(v);
}
void fake_number(int32_t mode, std::string* t, const std::string& value, int32_t type,
                    int32_t v) {
  *t = join({"es", num(mode), value, num(type)}) + vocab(v);
}

// Starts from the default language's set and replaces only the readings. grammatical_number
// therefore stays the real one, and the tests on alternatives depend on its rule for singular and
// plural.
Verbalisers fakes() {
  Verbalisers v = tts_default_language().verbalisers;
  v.say_time = fake_time;
  v.say_date = fake_date;
  v.say_announcement = fake_announcement;
  v.say_digits = fake_digits;
  v.say_spelled = fake_spelled;
  v.say_decimal = fake_decimal;
  v.say_money = fake_money;
  v.say_number = fake_number;
  return v;
}

// Spelled out here instead of taken from silence_prompt(), so that PromptNameForms can check that
// function against an independent value.
const std::string SILENCE = "*SYSCOM*silence300.wav";

// Runs the composer without the matcher: a test loads a rule, hands over the words as if they had
// been matched, and reads the prompt list. The log and the language table belong to the fixture
// and outlive a single compose call, so a test with several cases clears the table itself and
// takes the log at the point where it wants to compare it.
class ComposerTest : public EngineTest {
 protected:
  // Composes the single rule loaded, with the given words, in the given mode.
  PromptList compose(int32_t mode, std::vector<MatchedWord> words) {
    // The message is empty because the composer works from the words and the rule index alone.
    // "es-mx" is the language system name that reappears at the end of every money token.
    Request r(log, languages, "", TEST_LANGUAGE, mode, "es-mx");
    r.vocabulary = vocabulary_;
    r.rule_index = 0;
    r.words = std::move(words);
    // The composer returns true whatever happens, even for a refused value, so this only pins that
    // contract; the outcome is in the prompt list and the log.
    EXPECT_TRUE(composer(&r, fakes()));
    return r.prompt_list;
  }
  // The entries of one value of one type, through a rule holding only "#1".
  PromptList compose_value(int32_t mode, int32_t type, const std::string& value,
                           int32_t variant = 3) {
    // compose() always takes rule 0, so rules loaded by an earlier call must be gone before this
    // one is loaded.
    tts_clear_languages(languages);
    load({rule("R", {slot(type, variant)}, {ref(1)})});
    // The composer chooses the handler by the type stored in the word, not by the slot's, so the
    // type has to be given here as well.
    return compose(mode, {{value, type, variant}});
  }
  // Stays set for the rest of a test once changed; googletest builds a new fixture for each test,
  // so every test starts again at 0.
  int32_t vocabulary_ = 0;
};

// The three modes side by side over every kind of item.
TEST_F(ComposerTest, Modes) {
  // Alternatives name their slot counting from 0, references count words from 1: alt(..., 0, ...)
  // and ref(1) both concern the word "12". Since 12 is plural, the alternative numbered 2,
  // "many.wav", is the one expected.
  const std::vector<Rule> rules = {rule(
      "R", {slot(VAR_DIGITS), slot(VAR_WORD), slot(VAR_WAV)},
      {rec("intro.wav"), alt("one.wav", 0, 1), alt("many.wav", 0, 2), ref(1), ref(2), ref(3)})};
  // The blank in front of " many" must survive: a recording's description is appended whole and
  // does not go through split_prompts, which would strip it.
  const ContentsList contents = {{"intro.wav", "Intro text"}, {"many.wav", " many"}};
  const std::vector<MatchedWord> words = {
      {"12", VAR_DIGITS, 0}, {"menu", VAR_WORD, 0}, {"hola.wav", VAR_WAV, 0}};
  struct Case {
    int32_t mode;
    bool contents_read;  // the reader reads the contents in mode 1 only
    PromptList expected;
  };
  // Only modes 0 and 1 are special, so -1 gives the same shape as 2. Without contents a recording
  // outside mode 0 still takes its place in the list as an empty entry, hence the two "" at the
  // front. Pauses follow the digits in mode 0 only, and the sound file loses its "*SYSNONE*"
  // marker everywhere but in mode 1.
  const Case cases[] = {
      {0, false, {"*SYSCOM*intro.wav", "*SYSCOM*many.wav", "*SYSCOM*D1.wav", SILENCE,
                  "*SYSCOM*D2.wav", SILENCE, "*SYSCOM*0/0.wav", SILENCE, "*SYSCOM*menu.wav",
                  "hola.wav"}},
      {1, true, {"Intro text", " many", "D1", "D2", "1/0", "menu", "*SYSNONE*hola.wav"}},
      {2, false, {"", "", "*SYSCOM*D1.wav", "*SYSCOM*D2.wav", "*SYSCOM*2/0.wav",
                  "*SYSCOM*menu.wav", "hola.wav"}},
      {-1, false, {"", "", "*SYSCOM*D1.wav", "*SYSCOM*D2.wav", "*SYSCOM*-1/0.wav",
                   "*SYSCOM*menu.wav", "hola.wav"}},
      // Were the contents present in another mode, recordings would still be looked up.
      {2, true, {"Intro text", " many", "*SYSCOM*D1.wav", "*SYSCOM*D2.wav", "*SYSCOM*2/0.wav",
                 "*SYSCOM*menu.wav", "hola.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    tts_clear_languages(languages);
    load(rules, c.contents_read ? contents : ContentsList{});
    EXPECT_EQ(compose(c.mode, words), c.expected);
  }
  // A recording without a contents entry is not reported, although modes 2 and -1 looked two of
  // them up in vain.
  EXPECT_TRUE(take_log().empty());
}

TEST_F(ComposerTest, AlternativeChosenByIntegerValue) {
  // The third alternative is there to show that no value selects it: the number found is 1 or 2 in
  // all the cases below.
  load({rule("R", {slot(VAR_SPELL)}, {alt("a.wav", 0, 1), alt("b.wav", 0, 2), alt("c.wav", 0, 3)})});
  // The word is first read as an integer: " +1x" and "1.50" both read as 1 and take the singular,
  // while "abc" holds no number and takes the plural, as 0 does. In the base vocabulary -1 is
  // plural too.
  const std::pair<std::string, std::string> cases[] = {
      {"01", "*SYSCOM*a.wav"}, {"1.50", "*SYSCOM*a.wav"}, {"1", "*SYSCOM*a.wav"},
      {" +1x", "*SYSCOM*a.wav"}, {"0", "*SYSCOM*b.wav"}, {"2", "*SYSCOM*b.wav"},
      {"abc", "*SYSCOM*b.wav"}, {"-1", "*SYSCOM*b.wav"}, {"99999999999", "*SYSCOM*b.wav"},
  };
  for (const auto& [value, entry] : cases) {
    EXPECT_EQ(compose(0, {{value, VAR_SPELL, 0}}), PromptList{entry}) << value;
  }
  // An extended vocabulary counts by the magnitude: minus one is singular (menos un minuto).
  vocabulary_ = EXTENDED_VOCABULARY;
  // The lowest 32-bit value is included because its magnitude, 2147483648, does not fit in 32
  // signed bits; it must still count as plural.
  const std::pair<std::string, std::string> extended[] = {
      {"-1", "*SYSCOM*a.wav"}, {"1", "*SYSCOM*a.wav"}, {"-2", "*SYSCOM*b.wav"},
      {"-2147483648", "*SYSCOM*b.wav"}, {"0", "*SYSCOM*b.wav"}};
  for (const auto& [value, entry] : extended) {
    EXPECT_EQ(compose(0, {{value, VAR_SPELL, 0}}), PromptList{entry}) << value;
  }
}

TEST_F(ComposerTest, ReferencesToMissingWords) {
  // With the single word "5", "#0" becomes index -1 and "#2" index 1, both outside the list, and a
  // bare "#" reads as 0 and fails like "#0". The alternatives do find word 0, and 5 selects
  // "y.wav".
  load({rule("R", {}, {rec("a.wav"), ref(0), ref(2), alt("x.wav", 0, 1), alt("y.wav", 0, 2),
                       PromptItem{"#", -1, 0}, rec("b.wav")})});
  // Nothing is appended for them, and what stands around them stays.
  EXPECT_EQ(compose(0, {{"5", VAR_WORD, 0}}),
            (PromptList{"*SYSCOM*a.wav", "*SYSCOM*y.wav", "*SYSCOM*b.wav"}));
  const LogLine no_match = err("ERROR !! <composer> No match for variables for rule [R]");
  EXPECT_EQ(take_log(), std::vector<LogLine>(3, no_match));  // #0, #2 and "#"
  // Without words, the alternatives designate nothing either.
  EXPECT_EQ(compose(0, {}), (PromptList{"*SYSCOM*a.wav", "*SYSCOM*b.wav"}));
  // Three references plus two alternatives: with no words each alternative is reported on its own,
  // before its number is even compared.
  EXPECT_EQ(take_log(), std::vector<LogLine>(5, no_match));
}

TEST_F(ComposerTest, DispatchTable) {
  struct Case {
    int32_t type;
    PromptList mode1;  // value "7", variant 3
  };
  // The variant is 3 throughout, yet the number types show 101 to 106 in its place, because their
  // handler is given the type code instead. The last four types have no handler and are passed
  // over without an entry or a log line.
  const Case cases[] = {
      {VAR_DIGITS, {"D7", "1/3"}},
      {VAR_WORD, {"7"}},
      {VAR_TIME, {"time:1:3:7"}},
      {VAR_WAV, {"*SYSNONE*7"}},
      {VAR_SPELL, {"spell:1:3:7"}},
      {VAR_FLOAT, {"decimal:1:3:7"}},
      {VAR_MONEY, {"money:1:3:7:es-mx"}},
      {VAR_NUMBER_ES_F, {"es:1:7:101"}},
      {VAR_NUMBER_ES_M, {"es:1:7:102"}},
      {VAR_NUMBER_ES_T, {"es:1:7:103"}},
      {VAR_NUMERAL_ES_F, {"es:1:7:104"}},
      {VAR_NUMERAL_ES_M, {"es:1:7:105"}},
      {106, {"es:1:7:106"}},
      {VAR_INTEGER, {}},
      {11, {}},
      {100, {}},
      {-5, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compose_value(1, c.type, "7"), c.mode1) << c.type;
  }
  EXPECT_TRUE(take_log().empty());
  // Unlike the types without a handler, this one is reported before the dispatch table is
  // consulted.
  EXPECT_EQ(compose_value(0, VAR_UNDEFINED, "7"), PromptList{});
  EXPECT_EQ(take_log(), std::vector<LogLine>{err("ERROR !! <composer> case VAR_UNDEFINED")});
}

// The request's vocabulary reaches every verbaliser that speaks numbers or letters.
TEST_F(ComposerTest, VocabularyTravelsWithTheRequest) {
  vocabulary_ = EXTENDED_VOCABULARY;
  const std::pair<int32_t, PromptList> cases[] = {
      {VAR_TIME, {"time:1:3:7+x"}},       {VAR_SPELL, {"spell:1:3:7+x"}},
      {VAR_FLOAT, {"decimal:1:3:7+x"}},   {VAR_MONEY, {"money:1:3:7:es-mx+x"}},
      {VAR_NUMBER_ES_F, {"es:1:7:101+x"}}, {VAR_DATE, {"date:1:3:1:2:3+x"}},
      {VAR_ANNOUNCE, {"announce:1:3:1:2:3:4:5:6:7+x"}},
  };
  for (const auto& [type, expected] : cases) {
    // Dates and announcements need a well-formed value, since their handlers refuse any other
    // before a verbaliser is reached. Seven fields also avoid the warning for the old announcement
    // format.
    const std::string value = type == VAR_DATE ? "1/2/3" : type == VAR_ANNOUNCE ? "1|2|3|4|5|6|7" : "7";
    EXPECT_EQ(compose_value(1, type, value), expected) << type;
  }
}

// A reading of an extended vocabulary that gives no text for a value (one that cannot be, such
// as 25:00) has the value reported and the whole announcement left unsaid, the rule's
// recordings before and after it included; the base vocabulary's readings are passed on
// without a word.
TEST_F(ComposerTest, ImpossibleValuesOfAnExtendedVocabularyAreReported) {
  // Only these three readings are made to refuse; each stands for one handler whose empty text the
  // composer treats as a refusal.
  Verbalisers v = fakes();
  v.say_time = [](int32_t, int32_t, std::string* t, const std::string&, int32_t) { t->clear(); };
  v.say_announcement = [](int32_t, int32_t, std::string* t, const int32_t*, int32_t) {
    t->clear();
  };
  v.say_number = [](int32_t, std::string* t, const std::string&, int32_t, int32_t) {
    t->clear();
  };
  const std::pair<int32_t, const char*> cases[] = {
      {VAR_TIME, "25:00"}, {VAR_ANNOUNCE, "0|1|1|0|0|0|0"}, {VAR_NUMERAL_ES_M, "0"}};
  for (int32_t vocabulary : {0, EXTENDED_VOCABULARY}) {
    for (const auto& [type, value] : cases) {
      SCOPED_TRACE(std::string(value) + " vocabulary " + num(vocabulary));
      tts_clear_languages(languages);
      // Recordings on both sides show the difference: the first is already in the list when the
      // refusal comes and has to be removed, the second must never be added.
      load({rule("R", {slot(type, 0)}, {rec("intro.wav"), ref(1), rec("outro.wav")})});
      // Built by hand because compose() always passes the plain fakes, while this test needs its
      // refusing ones.
      Request r(log, languages, "", TEST_LANGUAGE, 0, "es-mx");
      r.vocabulary = vocabulary;
      r.words = {{value, type, 0}};
      EXPECT_TRUE(composer(&r, v));
      const PromptList spoken =
          vocabulary == 0 ? PromptList{"*SYSCOM*intro.wav", "*SYSCOM*outro.wav"} : PromptList{};
      EXPECT_EQ(r.prompt_list, spoken);
      std::vector<LogLine> expected;
      if (vocabulary != 0) {
        expected.push_back(warn(std::string("WARNING !! <composer> Impossible value [") + value +
                                "], not spoken"));
      }
      EXPECT_EQ(take_log(), expected);
    }
  }
}

TEST_F(ComposerTest, DatesSplitAtFirstAndLastSlash) {
  // The month ends at the first slash and the year starts after the last, so whatever lies between
  // is the day: "1/2/3/4" gives the day "2/3". "//" has both slashes and passes with three empty
  // parts.
  const std::pair<std::string, std::string> cases[] = {
      {"12/25/2003", "date:1:3:12:25:2003"},
      {"1/2/3/4", "date:1:3:1:2/3:4"},
      {"//", "date:1:3:::"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(compose_value(1, VAR_DATE, value), PromptList{text}) << value;
  }
  EXPECT_TRUE(take_log().empty());
  // "12/25" has a single slash, which would be first and last at once, so it is refused just like
  // a text with none.
  for (const char* value : {"12-25-2003", "12/25"}) {
    EXPECT_EQ(compose_value(1, VAR_DATE, value), PromptList{}) << value;
    EXPECT_EQ(take_log(), std::vector<LogLine>{err("ERROR !! Wrong DATE format.")});
  }
}

TEST_F(ComposerTest, AnnouncementFields) {
  const LogLine old_format = warn("WARNING !! Old type ANNOUNCE format.");
  const LogLine wrong = err("ERROR !! Wrong ANNOUNCE format.");
  // The composer reports the whole word, not the one field that was too large.
  const LogLine beyond =
      warn("WARNING !! <composer> Impossible value [2147483648|0|0], not spoken");
  struct Case {
    std::string value;
    PromptList entries;
    std::vector<LogLine> log;
    int32_t vocabulary = 0;
  };
  // Empty fields are skipped, so "|5|2|0|" counts three and "5|" only one. Three fields are the
  // old format, with the other four counts set to 0, seven are the current one, and any other
  // number is an error. In the last case the old-format warning comes first, as the handler logs
  // it before the composer sees the empty text.
  const Case cases[] = {
      {"5|2|0", {"announce:1:3:5:2:0:0:0:0:0"}, {old_format}},
      {"|5|2|0|", {"announce:1:3:5:2:0:0:0:0:0"}, {old_format}},
      {"1||2|3", {"announce:1:3:1:2:3:0:0:0:0"}, {old_format}},
      {"1|2|3|4|5|6|7", {"announce:1:3:1:2:3:4:5:6:7"}, {}},
      {"5|2", {}, {wrong}},
      {"5|", {}, {wrong}},
      {"1|2|3|4", {}, {wrong}},
      {"1|2|3|4|5|6|7|8", {}, {wrong}},  // fields past the seventh still count
      {"", {}, {wrong}},
      // A count beyond 32 bits is read as the largest one, or refused by an extended vocabulary.
      {"2147483648|0|0", {"announce:1:3:2147483647:0:0:0:0:0:0"}, {old_format}},
      {"2147483647|0|0", {"announce:1:3:2147483647:0:0:0:0:0:0+x"}, {old_format},
       EXTENDED_VOCABULARY},
      {"2147483648|0|0", {}, {old_format, beyond}, EXTENDED_VOCABULARY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " vocabulary " + num(c.vocabulary));
    // Set for every case, so that an extended one does not carry over into the next.
    vocabulary_ = c.vocabulary;
    EXPECT_EQ(compose_value(1, VAR_ANNOUNCE, c.value), c.entries);
    EXPECT_EQ(take_log(), c.log);
  }
}

TEST_F(ComposerTest, MoneyAmountRewrite) {
  // Only a value with a point is rewritten, so "12" and "abc" come back untouched. Rounding may
  // carry into the whole part ("1.9999999" becomes "2.000000"), a leading plus is lost, "1.2.3" is
  // read as far as its second point, and "+-1.5" holds no readable number and becomes zero.
  const std::pair<std::string, std::string> cases[] = {
      {"12", "12"},           {"7.5", "7.500000"},     {"12.5", "12.500000"},
      {"-3.14159265", "-3.141593"}, {".", "0.000000"}, {"+.5", "0.500000"},
      {"-.5", "-0.500000"},   {"0.0000004", "0.000000"}, {"1.9999999", "2.000000"},
      {"abc", "abc"},         {"1.2.3", "1.200000"},   {"+-1.5", "0.000000"},
  };
  for (const auto& [value, normalised] : cases) {
    EXPECT_EQ(normalise_money(value), normalised) << value;
    // The same value again through the composer, to show that the reading receives the rewritten
    // amount and the language system name.
    EXPECT_EQ(compose_value(1, VAR_MONEY, value), PromptList{"money:1:3:" + normalised + ":es-mx"});
  }
}

TEST_F(ComposerTest, SplitPrompts) {
  struct Case {
    int32_t mode;
    std::string text;
    bool pause;
    PromptList entries;
  };
  const Case cases[] = {
      {1, "  a   b  ", false, {"a", "b"}},
      {1, " ", false, {}},
      {1, "", false, {}},
      {1, "a\tb", false, {"a\tb"}},  // only the space cuts
      {1, "a b", true, {"a", "b"}},  // no pause outside mode 0
      {0, "a b", true, {"*SYSCOM*a.wav", SILENCE, "*SYSCOM*b.wav", SILENCE}},
      {0, "a b", false, {"*SYSCOM*a.wav", "*SYSCOM*b.wav"}},
      {2, " a b ", true, {"*SYSCOM*a.wav", "*SYSCOM*b.wav"}},
  };
  for (const Case& c : cases) {
    Request r(log, languages, "", TEST_LANGUAGE, c.mode, "");
    // An entry already in the list shows that split_prompts appends and leaves earlier entries
    // alone, even when the text yields no token.
    r.prompt_list = {"before"};
    split_prompts(&r, c.text, c.pause);
    PromptList expected = {"before"};
    expected.insert(expected.end(), c.entries.begin(), c.entries.end());
    EXPECT_EQ(r.prompt_list, expected) << c.mode << " [" << c.text << "]";
  }
}

TEST_F(ComposerTest, PromptNameForms) {
  struct Case {
    int32_t mode;
    std::string token;
    std::string entry;
  };
  // A bare "*SYSNONE*" leaves an empty entry and still counts as success; only excessive length
  // makes prompt_name fail.
  const Case cases[] = {
      {0, "T1", "*SYSCOM*T1.wav"},
      {0, "*SYSNONE*hola.wav", "hola.wav"},
      {0, "*SYSNONE*", ""},
      {2, "T1", "*SYSCOM*T1.wav"},
      {2, "*SYSNONE*hola.wav", "hola.wav"},
      {1, "T1", "T1"},
      {1, "*SYSNONE*hola.wav", "*SYSNONE*hola.wav"},
  };
  for (const Case& c : cases) {
    // Old content shows that the entry is replaced, not appended to.
    std::string entry = "stale";
    EXPECT_TRUE(prompt_name(log, c.mode, c.token, &entry));
    EXPECT_EQ(entry, c.entry) << c.mode << " " << c.token;
  }
  EXPECT_EQ(silence_prompt(), SILENCE);
}

// An entry longer than 255 characters is left out (a cut name would load another recording).
TEST_F(ComposerTest, OverLongEntriesAreDropped) {
  // The longest word that still fits: 255 less 8 for the mark and 4 for ".wav" leaves 243
  // characters, and one more is refused.
  const std::string word_ok(PROMPT_ENTRY_LIMIT - PROMPT_MARK.size() - WAV_SUFFIX.size(), 'w');
  const std::string word_long = word_ok + "w";
  // A sound file's entry gets neither mark nor suffix, so the name itself may fill all 255
  // characters. The length is checked after "*SYSNONE*" has been removed; counted with its marker,
  // this name would be too long.
  const std::string wav_ok = std::string(PROMPT_ENTRY_LIMIT - 4, 'v') + ".wav";
  const std::string wav_long = "v" + wav_ok;
  std::string entry;
  EXPECT_TRUE(prompt_name(log, 0, word_ok, &entry));
  EXPECT_EQ(entry.size(), PROMPT_ENTRY_LIMIT);
  EXPECT_FALSE(prompt_name(log, 0, word_long, &entry));
  EXPECT_EQ(entry, "");
  EXPECT_TRUE(prompt_name(log, 1, std::string(1000, 'x'), &entry));  // no limit in mode 1
  // Drops the line logged by the direct call above, so the comparison at the end holds only what
  // the composer reported.
  take_log();

  EXPECT_EQ(compose_value(0, VAR_WORD, word_ok), PromptList{"*SYSCOM*" + word_ok + ".wav"});
  EXPECT_EQ(compose_value(0, VAR_WORD, word_long), PromptList{});
  EXPECT_EQ(compose_value(0, VAR_WAV, wav_ok), PromptList{wav_ok});
  EXPECT_EQ(compose_value(0, VAR_WAV, wav_long), PromptList{});
  EXPECT_EQ(compose_value(1, VAR_WAV, wav_long), PromptList{"*SYSNONE*" + wav_long});
  // The log quotes the token as it was handed over, so the sound file appears with its marker
  // although the entry would not have had it.
  EXPECT_EQ(take_log(),
            (std::vector<LogLine>{
                err("ERROR !! <prompt_name> Prompt name too long, skipped [" + word_long + "]"),
                err("ERROR !! <prompt_name> Prompt name too long, skipped [*SYSNONE*" +
                    wav_long + "]")}));
}

TEST_F(ComposerTest, LookupContents) {
  // Duplicates resolve to the first entry in list order, and names are compared byte for byte, so
  // case matters and "intro" does not find "intro.wav". An empty name is looked up like any other.
  load({}, {{"intro.wav", "first"}, {"intro.wav", "second"}, {"Intro.wav", "other case"},
            {"a b.wav", "spaced"}, {"", "no name"}});
  EXPECT_EQ(lookup_contents(languages, TEST_LANGUAGE, "intro.wav"), "first");
  EXPECT_EQ(lookup_contents(languages, TEST_LANGUAGE, "Intro.wav"), "other case");
  EXPECT_EQ(lookup_contents(languages, TEST_LANGUAGE, "a b.wav"), "spaced");
  EXPECT_EQ(lookup_contents(languages, TEST_LANGUAGE, "intro"), "");
  EXPECT_EQ(lookup_contents(languages, TEST_LANGUAGE, ""), "no name");
  // A language that was not loaded has no contents, which gives the same empty text as a missing
  // name.
  EXPECT_EQ(lookup_contents(languages, TEST_LANGUAGE + 1, "intro.wav"), "");
}

TEST_F(ComposerTest, RecordingsOnlyCallNoVerbaliser) {
  // The slot's word is never referenced, so it serves only to choose between the alternatives;
  // grammatical_number is still asked, but no fake's token may appear. The slash in "a/b.wav"
  // passes through unchanged.
  load({rule("R", {slot(VAR_DIGITS)},
             {rec("intro.wav"), rec("a/b.wav"), alt("x.wav", 0, 1), alt("y.wav", 0, 2)})});
  EXPECT_EQ(compose(0, {{"1", VAR_DIGITS, 0}}),
            (PromptList{"*SYSCOM*intro.wav", "*SYSCOM*a/b.wav", "*SYSCOM*x.wav"}));
}

}  // namespace

// The pause the composer emits is a prompt every language's vocabulary records.
TEST(ComposerVocabulary, PauseIsInTheVocabulary) {
  // Goes through the registry, so a language added there is checked without a change here.
  for (size_t i = 0; i < tts_registered_language_count(); ++i) {
    const LanguageModule& language = tts_registered_language(i);
    SCOPED_TRACE(language.code);
    // Asks for the base vocabulary, 0; a language whose list lacked the pause would fail here
    // under its own code.
    std::vector<std::string> vocabulary = language.prompt_vocabulary(0);
    const std::string pause(PAUSE_PROMPT);
    EXPECT_NE(std::find(vocabulary.begin(), vocabulary.end(), pause), vocabulary.end());
  }
}

// The pieces of an answer: the log lines in plain words, and JSON strings that carry any byte
// safely.
#include "web/answer.h"

#include <gtest/gtest.h>

#include "config/messages.h"
#include "config/run_context.h"
#include "driver/result_page.h"
#include "explain/test_pack.h"
#include "platform/platform.h"
#include "web/json.h"
#include "web/plain_words.h"

namespace web {
namespace {

TEST(Answer, PromptsWithTheirTextsAndPauses) {
  Explanation ex;
  ex.translated = true;
  ex.rule_name = "NIP";
  ex.prompts = {{"*SYSCOM*T1", "X4.dat", 0.25, "uno"}, {"*SYSCOM*silence300", "s.dat", 0.3, "{silence 300}"},
                {"*SYSCOM*p_x.wav", "", 0, ""}};
  ex.missing = 1;
  AnswerView v;
  v.lang = Lang::EN;
  v.warnings = answer_warnings(v.lang, ex, "NIP 1", 0);
  std::string h = answer_html(ex, RunOutcome(), v);
  EXPECT_NE(h.find("<td lang=\"es\">uno</td><td>0.25 s</td>"), std::string::npos) << h;
  EXPECT_NE(h.find("<td lang=\"es\">(pause, 300 ms)</td>"), std::string::npos) << h;
  EXPECT_NE(h.find("<tr class=\"missing\">"), std::string::npos);
  // The warning state with its reason on top, before the sentence of what is heard.
  EXPECT_NE(h.find("Warning: </strong>the announcement does not say everything"), std::string::npos) << h;
  EXPECT_LT(h.find("no recording of the prompt \xe2\x80\x9cp_x\xe2\x80\x9d"),
            h.find("id=\"answer-sentence\""));
  EXPECT_NE(h.find("<p id=\"answer-sentence\" class=\"sentence\" lang=\"es\">Uno.</p>"),
            std::string::npos) << h;
  v.lang = Lang::ES;
  v.warnings = answer_warnings(v.lang, ex, "NIP 1", 0);
  h = answer_html(ex, RunOutcome(), v);
  EXPECT_NE(h.find("Aviso: </strong>el anuncio no dice todo"), std::string::npos) << h;
  EXPECT_NE(h.find("(pausa, 300 ms)"), std::string::npos) << h;
  // A US English pack's texts carry its language's tag.
  ex.prompts[0].text = "one";
  v.text_lang = "en";
  h = answer_html(ex, RunOutcome(), v);
  EXPECT_NE(h.find("<td lang=\"en\">one</td>"), std::string::npos) << h;
  EXPECT_NE(h.find("<p id=\"answer-sentence\" class=\"sentence\" lang=\"en\">One.</p>"),
            std::string::npos) << h;
}

// Each kind of warning names its word or prompt; missing recordings count in mode 0 only.
TEST(Answer, WarningsNameTheirWordOrPrompt) {
  Explanation ex;
  ex.translated = true;
  ex.rule_name = "HORA";
  ex.skipped_words = {"PM", "Lu\xe2\x80\x9d"};
  ex.prompts = {{"*SYSCOM*p_x.wav", "", 0, ""}, {"*SYSCOM*p_x.wav", "", 0, ""}};
  std::vector<AnswerWarning> w = answer_warnings(Lang::EN, ex, "HORA 2:30 PM", 0);
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0].kind, "unused_word");
  EXPECT_EQ(w[0].word, "PM");
  EXPECT_EQ(w[0].text, "The word \xe2\x80\x9cPM\xe2\x80\x9d fits no slot of the rule HORA: it is not said.");
  EXPECT_EQ(w[2].kind, "curly_quotes");
  EXPECT_EQ(w[3].kind, "missing_recording");  // once, however often it is spoken
  EXPECT_EQ(w[3].prompt, "p_x");
  EXPECT_EQ(answer_warnings(Lang::EN, ex, "HORA 2:30 PM", 1).size(), 3u);
  ex.default_rule = true;
  w = answer_warnings(Lang::ES, ex, "hora 2:30 PM", 2);
  ASSERT_EQ(w.size(), 2u);  // the words skipped under DEFAULT are that one warning
  EXPECT_EQ(w[0].kind, "default_rule");
  EXPECT_EQ(w[0].word, "hora");
}

TEST(PlainWords, EveryKnownShapeAndAnUnknownOne) {
  struct Case {
    const char* logged;
    const char* plain;
  } cases[] = {
      {"RAW item: [p_x] is missing ...",
       "The pack has no recording of the prompt \xe2\x80\x9cp_x\xe2\x80\x9d: it is left out of the sound."},
      {"WARNING !! NoMatch word: [1,250.50] for rule [SALDO] found. Skipping ...",
       "The word \xe2\x80\x9c" "1,250.50\xe2\x80\x9d fits no slot of the rule SALDO: it is skipped."},
      {"ERROR !! String: [25/12/2026] doesn't match rule: [CITA]",
       "\xe2\x80\x9c" "25/12/2026\xe2\x80\x9d is not what the rule CITA expects."},
      {"ERROR !! <translate> Unable to match input string to any of the rules ",
       "Nothing is said: the message fits none of the rules."},
      {"ERROR !! <encode_template> Wrong number of apostrophes. ",
       "The double quotes do not pair up: every quoted part needs an opening and a closing \"."},
      {"ERROR !! Wrong DATE format.", "A date is month/day/year, for example 12/25/2026."},
      {"ERROR !! <composer> No match for variables for rule [NIP]",
       "The rule NIP did not get a value for every slot it speaks."},
      {"ERROR !! something new", "ERROR !! something new"},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_words(Lang::EN, c.logged), c.plain) << c.logged;
  // A word the rule does not take: the rule's formats follow.
  auto formats = [](const std::string& rule) {
    return rule == "CITA" ? std::string("date: month/day/year, for example 12/25/2026") : "";
  };
  EXPECT_EQ(plain_words(Lang::EN, "ERROR !! String: [25/12/2026] doesn't match rule: [CITA]", formats),
            "\xe2\x80\x9c" "25/12/2026\xe2\x80\x9d is not what the rule CITA expects. CITA expects "
            "date: month/day/year, for example 12/25/2026.");
}

// A line known as a value is said from its own values, so a word holding a bracket stays whole;
// one read from a run's console is told by its words.
TEST(PlainWords, LineKnownAsAValueIsSaidFromItsValues) {
  LoggedLine line;
  line.level = TTS_LL_WARN;
  line.text = "WARNING !! NoMatch word: [a]b] for rule [SALDO] found. Skipping ...";
  line.message = MSG_NO_MATCH_WORD;
  line.file = "a]b";
  line.second = "SALDO";
  EXPECT_EQ(plain_words(Lang::EN, line),
            "The word \xe2\x80\x9c" "a]b\xe2\x80\x9d fits no slot of the rule SALDO: it is skipped.");
  LoggedLine read;
  read.text = "RAW item: [p_x] is missing ...";
  EXPECT_EQ(plain_words(Lang::EN, read),
            "The pack has no recording of the prompt \xe2\x80\x9cp_x\xe2\x80\x9d: it is left out of the sound.");
  // A recording read part way names its prompt second, after its file.
  read.text = "WARNING !! Read error in file [/p/es-mx_1_bin/p_x.raw]. Item: [p_x] cut short ...";
  EXPECT_EQ(plain_words(Lang::EN, read),
            "The recording of the prompt \xe2\x80\x9cp_x\xe2\x80\x9d could not be read to its end: "
            "it is cut short.");
}

TEST(Json, StringsCarryAnyByte) {
  EXPECT_EQ(json_string("a\"b\\c\n\t"), "\"a\\\"b\\\\c\\n\\t\"");
  EXPECT_EQ(json_string("</script>&"), "\"\\u003c/script\\u003e\\u0026\"");
  EXPECT_EQ(json_string(std::string("\x01\x7f", 2)), "\"\\u0001\\u007f\"");
  EXPECT_EQ(json_string("\xc3\xb1\xe2\x80\x9c"), "\"\xc3\xb1\xe2\x80\x9c\"");  // UTF-8 kept
  // Each broken byte turns into its own U+FFFD: 0xff never occurs in UTF-8, and 0xc3 lacks the
  // byte that should follow it.
  EXPECT_EQ(json_string("\xff\xc3"), "\"\\ufffd\\ufffd\"");                 // broken UTF-8
  // Members keep the order of the calls, and num writes six decimals.
  EXPECT_EQ(JsonWriter('{').str("a", "x").integer("b", -1).boolean("c", true).num("d", 0.5).done(),
            "{\"a\":\"x\",\"b\":-1,\"c\":true,\"d\":0.500000}");
  // item takes ready JSON text, so "1" goes in as the number 1 without quotes.
  EXPECT_EQ(JsonWriter('[').item("1").item("2").done(), "[1,2]");
}

}  // namespace
}  // namespace web

// Pack sources: the transcript and settings grammars, and what a pack must hold.
#include "pack_build/pack_sources.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "lang_es_mx/vocabulary.h"
#include "langpack/var_types.h"
#include "pack_build/pack_test_util.h"

namespace {

// The input mixes a comment, a blank line, a CRLF line end, blanks around a text and a name with
// commas, so each tolerance of the grammar is met once.
TEST(Transcripts, ReadsNamesTextsAndSilences) {
  PackSources s;
  std::string error;
  ASSERT_TRUE(pack_parse_transcripts("# comment\n\nM1\tun\r\nM1,000,000\t millón \n"
                                     "silence300\t{silence 300}\n",
                                     &s, &error))
      << error;
  EXPECT_EQ(s.transcript_order, (std::vector<std::string>{"M1", "M1,000,000", "silence300"}));
  EXPECT_EQ(s.transcripts["M1"].text, "un");
  EXPECT_EQ(s.transcripts["M1,000,000"].text, "millón");
  EXPECT_EQ(s.transcripts["silence300"].silence_ms, 300);
  // The directive itself must not survive as text, or it could be spoken.
  EXPECT_EQ(s.transcripts["silence300"].text, "");
  EXPECT_EQ(s.transcripts["M1"].silence_ms, -1);
}

// Each case pairs a faulty file with a fragment of the message it must give, so a line refused for
// the wrong reason fails as well.
TEST(Transcripts, RefusesBadLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"M1 un\n", "NAME<TAB>TEXT"},
      {"M1\t\n", "no text"},
      {"M1\tun\nM1\tuno\n", "twice"},
      {"p_hola.wav\tHola\n", "without \".wav\""},
      {" M1\tun\n", "blanks"},
      {"p hola\tHola\n", "blanks"},
      {"silence300\t{silence}\n", "{silence MS}"},
      {"silence300\t{silence -4}\n", "{silence MS}"},
  };
  for (const auto& c : cases) {
    // Fresh sources for each case: names left from an earlier one would otherwise be refused as
    // transcribed twice.
    PackSources s;
    std::string error;
    EXPECT_FALSE(pack_parse_transcripts(c.text, &s, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find("transcripts.txt:"), std::string::npos) << error;
  }
}

// Covers three things: plain keys, values that must be refused, and the late check of the unsaid
// names.
TEST(Settings, ReadsKeysAndRefusesUnknownOrBadOnes) {
  PackSettings p;
  std::string error;
  ASSERT_TRUE(pack_read_settings("# x\ncode=xx-yy\nid=7\nversion=2\nvoice=es\nrate=120\n", &p, &error));
  EXPECT_EQ(p.code, "xx-yy");
  EXPECT_EQ(p.id, 7);
  EXPECT_EQ(p.voice.voice, "es");
  EXPECT_EQ(p.voice.rate, 120);
  // Several values sit just past a bound: id=0 is under the minimum of 1, and join_silence=1001
  // and lead_in=2001 must be over their limits. Others break the form, such as a line without "="
  // or a carrier without its slot.
  for (const char* bad : {"colour=red\n", "id=0\n", "id=x\n", "rate=9000\n", "code=a/b\n", "id\n",
                          "carrier=no slot\n", "coverage=some\n", "join_silence=1001\n",
                          "lead_in=2001\n", "unsaid=\n", "unsaid=fax fax\n", "unsaid=p_hola\n",
                          "unsaid=M100_ciento\n"}) {
    // Starts from the defaults, so unsaid=M100_ciento is refused here under the base vocabulary;
    // the same name is accepted below with vocabulary=es-mx-2.
    PackSettings fresh;
    EXPECT_FALSE(pack_read_settings(bad, &fresh, &error)) << bad;
  }
  // The unsaid names belong to the pack's vocabulary, whichever line names it first.
  ASSERT_TRUE(pack_read_settings("unsaid=M100_ciento  fax\nvocabulary=es-mx-2\nlead_in=300\n", &p,
                                 &error))
      << error;
  // The two blanks between the names in the input are one separator, and the names keep their
  // written order.
  EXPECT_EQ(p.unsaid, (UnsaidPrompts{"M100_ciento", "fax"}));
  EXPECT_EQ(p.lead_in_ms, 300);
  // The writer puts a single blank between names, and writes no line at all for an empty list, as
  // "unsaid=" would be refused on reading.
  EXPECT_EQ(pack_unsaid_config_line(p.unsaid), "unsaid=M100_ciento fax\n");
  EXPECT_EQ(pack_unsaid_config_line({}), "");
}

// Unsaid prompts are not required, whatever the coverage, and nothing else changes.
TEST(RequiredPrompts, LeaveTheUnsaidOut) {
  // One rule with one slot, so that the RULES coverage has a slot from which to reach prompts.
  RuleList rules(1);
  rules[0].name = "M";
  rules[0].slots = {{VAR_ANNOUNCE, 0}};
  for (PromptCoverage coverage : {PromptCoverage::ALL, PromptCoverage::RULES}) {
    std::vector<std::string> expected = pack_required_prompts(rules, Vocabulary::BASE, coverage);
    // The expected list is the full one with the two names erased, so the comparison also proves
    // that the order of the rest is unchanged.
    std::erase_if(expected, [](const std::string& n) { return n == "fax" || n == "rec_call"; });
    EXPECT_EQ(pack_required_prompts(rules, Vocabulary::BASE, coverage, {"fax", "rec_call"}), expected);
  }
}

// Eight items across two rules give four recordings: two are slot references, and p_a.wav and
// p_b.wav each come up a second time.
TEST(RequiredPrompts, AreTheVocabularyThenTheRuleRecordings) {
  RuleList rules(2);
  rules[0].name = "X";
  rules[0].prompts = {{"p_a.wav", -1, 0}, {"#1", -1, 0}, {"p_b.wav", 0, 1}, {"M1.wav", 0, 2},
                      {"p_a.wav", -1, 0}, {"#1.wav", -1, 0}};
  rules[1].name = "Y";
  rules[1].prompts = {{"p_b.wav", -1, 0}, {"p_c.wav", -1, 0}};
  // Slot references are no recordings, "#1.wav" included: the composer reads it as slot 1.
  const std::vector<RuleRecording> recordings = pack_rule_recordings(rules);
  // An assertion that stops the test, because the loop below indexes the expected array by this
  // size.
  ASSERT_EQ(recordings.size(), 4u);
  const RuleRecording expected[] = {{"p_a.wav", "p_a", "X"}, {"p_b.wav", "p_b", "X"},
                                    {"M1.wav", "M1", "X"}, {"p_c.wav", "p_c", "Y"}};
  for (size_t i = 0; i < recordings.size(); ++i) {
    EXPECT_EQ(recordings[i].item, expected[i].item) << i;
    EXPECT_EQ(recordings[i].name, expected[i].name) << i;
    EXPECT_EQ(recordings[i].rule, expected[i].rule) << i;
  }
  const std::vector<std::string> vocabulary = es_mx_prompt_vocabulary();
  const std::vector<std::string> all = pack_required_prompts(rules);
  // Four recordings add only three names. The new ones follow the whole vocabulary, in the order
  // the rules name them.
  ASSERT_EQ(all.size(), vocabulary.size() + 3);  // M1 is in the vocabulary already
  EXPECT_TRUE(std::equal(vocabulary.begin(), vocabulary.end(), all.begin()));
  EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()),
            (std::vector<std::string>{"p_a", "p_b", "p_c"}));
}

// What build makes and check counts: the required prompts, then the other transcribed ones in
// file order, then the other mapped ones, each once.
TEST(SourcePrompts, AreTheRequiredThenTheTranscribedThenTheMapped) {
  // Each source repeats a name from an earlier one: p_a is required by the rule and transcribed,
  // and b_extra is transcribed and mapped. Only z_extra, b_extra and a_mapped are left to follow
  // the required prompts.
  PackSources s;
  s.rules.resize(1);
  s.rules[0].name = "X";
  s.rules[0].prompts = {{"p_a.wav", -1, 0}};
  std::string error;
  ASSERT_TRUE(pack_parse_transcripts("z_extra\tz\np_a\tHola\nb_extra\tb\n", &s, &error));
  ASSERT_TRUE(pack_parse_recording_map("M2\tm2.wav\nb_extra\tb.wav\na_mapped\ta.wav\n",
                                       &s.recording_map, &error));
  std::vector<std::string> expected = pack_required_prompts(s.rules);
  // z_extra before b_extra shows that transcribed names follow the file and are not sorted.
  for (const char* n : {"z_extra", "b_extra", "a_mapped"}) expected.push_back(n);
  EXPECT_EQ(pack_source_prompts(s), expected);
}

TEST(TranscriptOf, FallsBackToTheContentsDescription) {
  PackSources s;
  std::string error;
  ASSERT_TRUE(pack_parse_transcripts("p_a\tHola a todos\n", &s, &error));
  // p_a has both a transcript and a description, p_b only a description with blanks to trim, p_c a
  // blank one, and p_d, asked for below, has neither.
  s.contents = {{"p_a.wav", "Hola"}, {"p_b.wav", " Adiós "}, {"p_c.wav", "  "}};
  Transcript scratch;
  EXPECT_EQ(pack_transcript_of(s, "p_a", &scratch)->text, "Hola a todos");
  EXPECT_EQ(pack_transcript_of(s, "p_b", &scratch)->text, "Adiós");
  EXPECT_EQ(pack_transcript_of(s, "p_c", &scratch), nullptr);
  EXPECT_EQ(pack_transcript_of(s, "p_d", &scratch), nullptr);
}

}  // namespace

// Explaining messages on a small pack: the rule, the slots, each prompt's file, duration and
// text, DEFAULT, missing recordings and the names the loader refuses, the logged lines; a second
// explanation after the recordings change, a broken contents file, slot tags and transcripts.
#include "explain/explain.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <utility>

#include "config/log.h"
#include "config/messages.h"
#include "langpack/var_types.h"
#include "explain/test_pack.h"

namespace {

class ExplainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pack_.recording("p_tiene", 950);  // 800 bytes once the loader cuts its 150
    pack_.recording("p_hola", 1750);
    pack_.recording("T1", 550);
    pack_.recording("M2", 550);
    pack_.recording("silence300", 300);
    pack_.write({"NIP <VAR_DIGITS|0> : p_tiene.wav #1", "AUDIO <VAR_WAV|0> : #1",
                 "HOLA : p_hola.wav p_falta.wav", "DEFAULT : p_hola.wav"},
                {"p_tiene.wav:Tiene", "p_hola.wav:Hola"});
    std::string err;
    ASSERT_TRUE(explain_load_pack(run, pack_.dir(), 0, &pack, &err)) << err;
    pack.transcripts = {{"T1", "uno"}, {"M2", "dos"}};
  }
  TestPack pack_;
  RunContext run;
  ExplainPack pack;
};

TEST_F(ExplainTest, RuleSlotsPromptsDurationsAndTexts) {
  const Explanation ex = explain_message(pack, "NIP 12", "es-mx");
  ASSERT_TRUE(ex.translated);
  EXPECT_EQ(ex.rule_name, "NIP");
  EXPECT_FALSE(ex.default_rule);
  ASSERT_EQ(ex.slots.size(), 1u);
  EXPECT_EQ(ex.slots[0].tag, "<VAR_DIGITS|0>");
  EXPECT_EQ(ex.slots[0].word, "12");
  // p_tiene, then each digit followed by its pause.
  ASSERT_EQ(ex.prompts.size(), 5u);
  EXPECT_EQ(ex.prompts[0].text, "Tiene");  // the contents' description
  EXPECT_EQ(ex.prompts[1].text, "uno");    // the transcript
  EXPECT_EQ(ex.prompts[1].file, "T1.raw");
  EXPECT_DOUBLE_EQ(ex.prompts[0].seconds, 0.1);
  EXPECT_DOUBLE_EQ(ex.prompts[1].seconds, 400 / 8000.0);
  EXPECT_DOUBLE_EQ(ex.prompts[2].seconds, 150 / 8000.0);
  EXPECT_DOUBLE_EQ(ex.seconds, (800 + 2 * (400 + 150)) / 8000.0);
  EXPECT_EQ(ex.missing, 0u);
  EXPECT_TRUE(ex.lines.empty());
}

TEST_F(ExplainTest, DefaultMissingRecordingsAndUntranslatedMessages) {
  Explanation ex = explain_message(pack, "hola 12", "es-mx");
  EXPECT_TRUE(ex.default_rule);
  EXPECT_EQ(ex.rule_name, "DEFAULT");
  ASSERT_EQ(ex.lines.size(), 2u);  // both words skipped
  EXPECT_EQ(ex.lines[0].level, TTS_LL_WARN);
  EXPECT_EQ(ex.lines[0].text, "WARNING !! NoMatch word: [hola] for rule [DEFAULT] found. Skipping ...");
  EXPECT_EQ(ex.skipped_words, (std::vector<std::string>{"hola", "12"}));

  ex = explain_message(pack, "HOLA", "es-mx");
  ASSERT_EQ(ex.prompts.size(), 2u);
  EXPECT_EQ(ex.missing, 1u);
  EXPECT_EQ(ex.prompts[1].file, "");
  EXPECT_EQ(ex.seconds, 1600 / 8000.0);
  ASSERT_EQ(ex.lines.size(), 2u);  // the message, then the system's reason
  EXPECT_EQ(ex.lines[0].level, TTS_LL_ERR);
  EXPECT_EQ(ex.lines[0].text, "RAW item: [p_falta] is missing ...");
  EXPECT_EQ(ex.lines[1].text, "Reason: No such file or directory");

  ex = explain_message(pack, "NIP \"12", "es-mx");
  EXPECT_FALSE(ex.translated);
  EXPECT_TRUE(ex.prompts.empty());
  ASSERT_FALSE(ex.lines.empty());
  EXPECT_EQ(ex.lines.back().level, TTS_LL_ERR);
}

// The lines are the engine's and the loader's reports taken as values: each names its text and
// carries its own values, whatever brackets a word holds.
TEST_F(ExplainTest, LinesNameTheirTextAndCarryTheirValues) {
  Explanation ex = explain_message(pack, "hola a]b", "es-mx");
  ASSERT_EQ(ex.lines.size(), 2u);
  EXPECT_EQ(ex.lines[1].message, MSG_NO_MATCH_WORD);
  EXPECT_EQ(ex.lines[1].file, "a]b");
  EXPECT_EQ(ex.lines[1].second, "DEFAULT");
  EXPECT_EQ(ex.lines[1].text, "WARNING !! NoMatch word: [a]b] for rule [DEFAULT] found. Skipping ...");

  ex = explain_message(pack, "HOLA", "es-mx");
  ASSERT_EQ(ex.lines.size(), 2u);
  EXPECT_EQ(ex.lines[0].message, MSG_PROMPT_MISSING);
  EXPECT_EQ(ex.lines[0].file, "p_falta");
  EXPECT_EQ(ex.lines[1].message, MSG_REASON);
  EXPECT_EQ(ex.lines[1].file, "No such file or directory");
}

// A message word becomes a prompt name through AUDIO; explain finds a file exactly where the
// process's loader does, and refuses what it refuses even when such a file exists.
// What decides a run, as the full explanation has it, with nothing captured or described.
TEST_F(ExplainTest, SoundDecidesAsTheFullExplanation) {
  for (const char* message : {"NIP 12", "hola 12", "HOLA", "NIP \"12", "AUDIO x"}) {
    const Explanation full = explain_message(pack, message, "es-mx");
    const Explanation sound = explain_sound(pack, message, "es-mx");
    EXPECT_EQ(sound.translated, full.translated) << message;
    EXPECT_EQ(sound.rule_index, full.rule_index) << message;
    EXPECT_EQ(sound.default_rule, full.default_rule) << message;
    EXPECT_EQ(sound.seconds, full.seconds) << message;
    EXPECT_EQ(sound.wav_bytes, full.wav_bytes) << message;
    EXPECT_EQ(sound.missing, full.missing) << message;
    EXPECT_TRUE(sound.prompts.empty() && sound.slots.empty() && sound.lines.empty()) << message;
  }
}

TEST_F(ExplainTest, FindsRecordingsOnlyWhereTheLoaderDoes) {
  TestPack::put(pack_.prompt_dir() + "p\\x.raw", std::string(400, 'x'));
  TestPack::put(pack_.file("lp/outside.raw"), std::string(400, 'x'));
  struct Case {
    const char* word;
    bool found;
  } cases[] = {
      {"p_hola.wav", true},
      {"p\\x.wav", false},  // a backslash is a separator to the loader
      {"../outside.wav", false},
      {"p_none.wav", false},
  };
  for (const Case& c : cases) {
    const Explanation ex = explain_message(pack, std::string("AUDIO ") + c.word, "es-mx");
    ASSERT_EQ(ex.prompts.size(), 1u) << c.word;
    EXPECT_EQ(!ex.prompts[0].file.empty(), c.found) << c.word;
    EXPECT_EQ(ex.missing, c.found ? 0u : 1u) << c.word;
  }
}

// Mode 1 shows each entry as its text, and a value's prompt name by its transcript.
TEST_F(ExplainTest, ModeOneTextsAndTranscripts) {
  std::string err;
  ASSERT_TRUE(explain_load_pack(run, pack_.dir(), 1, &pack, &err)) << err;
  pack.transcripts = {{"M2", "dos"}};
  const Explanation ex = explain_message(pack, "HOLA", "es-mx");
  ASSERT_EQ(ex.prompts.size(), 2u);
  EXPECT_EQ(ex.prompts[0].text, "Hola");
  pack.transcripts = {{"Hola", "hola, buenas"}};
  EXPECT_EQ(explain_message(pack, "HOLA", "es-mx").prompts[0].text, "hola, buenas");
}

TEST(ExplainLoggedLines, KeepsWarningsAndErrorsWithoutTheirStamp) {
  const std::string log =
      "2026/12/21 10:00:00 [INFO] TTS_ID = '1'\n"
      "2026/12/21 10:00:00 [WARN] WARNING !! x\n"
      "console line without a stamp\n"
      "2026/12/21 10:00:01 [ERR ] ERROR !! y \n"
      "2026/12/21 10:00:01 [VERB] z";
  const std::vector<LoggedLine> lines = explain_logged_lines(log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, TTS_LL_WARN);
  EXPECT_EQ(lines[0].text, "WARNING !! x");
  EXPECT_EQ(lines[1].level, TTS_LL_ERR);
  EXPECT_EQ(lines[1].text, "ERROR !! y");
}

// On random lines holding level words anywhere, several or cut short, a line is read as a search
// for the error word first, then the warning word, reads it.
TEST(ExplainLoggedLines, AsSearchingEachLevelWordInTurn) {
  const std::string err = "[" + std::string(tts_level_word(TTS_LL_ERR)) + "] ";
  const std::string warn = "[" + std::string(tts_level_word(TTS_LL_WARN)) + "] ";
  const auto searched = [&](const std::string& log) {
    std::vector<LoggedLine> out;
    size_t pos = 0;
    while (pos < log.size()) {
      size_t end = log.find('\n', pos);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(pos, end - pos);
      pos = end + 1;
      for (const auto& [word, level] : {std::pair{err, TTS_LL_ERR}, std::pair{warn, TTS_LL_WARN}}) {
        const size_t at = line.find(word);
        if (at == std::string::npos) continue;
        std::string t = line.substr(at + word.size());
        while (!t.empty() && (t.back() == '\r' || t.back() == ' ')) t.pop_back();
        LoggedLine l;
        l.level = level;
        l.text = t;
        out.push_back(l);
        break;
      }
    }
    return out;
  };
  const std::string pieces[] = {err, warn, "[", "[ERR", "[WARN]", "x ", "\n", " ", "\r", "]"};
  std::mt19937 random(30);
  for (int round = 0; round < 2000; ++round) {
    std::string log;
    for (int n = static_cast<int>(random() % 16); n > 0; --n) log += pieces[random() % std::size(pieces)];
    const std::vector<LoggedLine> got = explain_logged_lines(log), want = searched(log);
    ASSERT_EQ(got.size(), want.size()) << log;
    for (size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].level, want[i].level) << log;
      ASSERT_EQ(got[i].text, want[i].text) << log;
    }
  }
}

// The pack's vocabulary reaches the verbalisers as quorva-tts hands it on.
TEST(ExplainLoad, TakesThePacksVocabulary) {
  TestPack p;
  p.write({"DEFAULT : p.wav"}, {});
  RunContext run;
  ExplainPack pack;
  std::string err;
  ASSERT_TRUE(explain_load_pack(run, p.dir(), 0, &pack, &err)) << err;
  EXPECT_EQ(pack.vocabulary, Vocabulary::BASE);
  std::ofstream(p.file("tts_quorva.cfg"), std::ios::app) << "vocabulary=es-mx-2\n";
  ASSERT_TRUE(explain_load_pack(run, p.dir(), 0, &pack, &err)) << err;
  EXPECT_EQ(pack.vocabulary, Vocabulary::ES_MX_2);
}

// Each explanation reads the recordings as they are then: one that has appeared since the
// last explanation is found, one that has changed is read again.
TEST_F(ExplainTest, ASecondExplanationSeesRecordingsChangedSince) {
  Explanation ex = explain_message(pack, "HOLA", "es-mx");
  ASSERT_EQ(ex.prompts.size(), 2u);
  EXPECT_EQ(ex.prompts[1].file, "");
  pack_.recording("p_falta", 550);
  pack_.recording("p_hola", 950);
  ex = explain_message(pack, "HOLA", "es-mx");
  ASSERT_EQ(ex.prompts.size(), 2u);
  EXPECT_EQ(ex.missing, 0u);
  EXPECT_EQ(ex.prompts[1].file, "p_falta.raw");
  EXPECT_DOUBLE_EQ(ex.prompts[0].seconds, 800 / 8000.0);
  EXPECT_DOUBLE_EQ(ex.prompts[1].seconds, 400 / 8000.0);
  EXPECT_DOUBLE_EQ(ex.seconds, 1200 / 8000.0);
}

// Two packs loaded in one process, as the web loads one per answer: each explains with its own
// rules, whichever was loaded last.
TEST(ExplainLoad, TwoPacksKeepTheirOwnRules) {
  TestPack a, b;
  a.write({"HOLA : p_a.wav", "DEFAULT : p_x.wav"}, {});
  b.write({"ADIOS : p_b.wav"}, {});
  RunContext run_a, run_b;
  ExplainPack pack_a, pack_b;
  std::string err;
  ASSERT_TRUE(explain_load_pack(run_a, a.dir(), 0, &pack_a, &err)) << err;
  ASSERT_TRUE(explain_load_pack(run_b, b.dir(), 0, &pack_b, &err)) << err;
  EXPECT_EQ(explain_message(pack_a, "HOLA", "es-mx").rule_name, "HOLA");
  EXPECT_EQ(explain_message(pack_b, "ADIOS", "es-mx").rule_name, "ADIOS");
  // The first pack has a DEFAULT rule and the second none.
  EXPECT_TRUE(explain_message(pack_a, "ADIOS", "es-mx").default_rule);
  EXPECT_FALSE(explain_message(pack_b, "HOLA", "es-mx").translated);
}

// A pack whose contents file is broken explains as a run of its own mode loads it: mode 0 reads
// no contents and loads, without the contents' texts; mode 1 does not load.
TEST(ExplainLoad, BrokenContentsLoadAsTheModesRunDoes) {
  TestPack p;
  p.write({"NIP <VAR_DIGITS|0> : p_tiene.wav #1"}, {"p_tiene.wav:Tiene"});
  TestPack::put(p.file("contents.lng"), "not a contents file");
  RunContext run;
  ExplainPack pack;
  std::string err;
  ASSERT_TRUE(explain_load_pack(run, p.dir(), 0, &pack, &err)) << err;
  const Explanation ex = explain_message(pack, "NIP 1", "es-mx");
  EXPECT_EQ(ex.rule_name, "NIP");
  ASSERT_FALSE(ex.prompts.empty());
  EXPECT_EQ(ex.prompts[0].text, "");
  EXPECT_FALSE(explain_load_pack(run, p.dir(), 1, &pack, &err));
  EXPECT_EQ(err, "the language pack does not load");
}

// The reader's messages of a load come as values when asked for, the ones the log would have
// had, in its order (both loads' when the contents file is broken), and the log gets none.
TEST(ExplainLoad, TheReadersMessagesAsValues) {
  TestPack p;
  p.write({"NIP <VAR_DIGITS|0> : p_tiene.wav #1", "NIP2 <VAR_NADA|0> : p.wav"},
          {"p_tiene.wav:Tiene"});
  TestPack::put(p.file("contents.lng"), "not a contents file");
  for (const int32_t mode : {0, 1}) {
    RunContext logged;
    std::string lines;
    logged.log.copy = &lines;
    ExplainPack pack;
    std::string err;
    const bool loaded = explain_load_pack(logged, p.dir(), mode, &pack, &err);
    RunContext quiet;
    std::string none;
    quiet.log.copy = &none;
    Statuses statuses;
    EXPECT_EQ(explain_load_pack(quiet, p.dir(), mode, &pack, &err, nullptr, false, &statuses),
              loaded);
    EXPECT_EQ(none, "");
    std::vector<LoggedLine> values;
    for (const Status& s : statuses) explain_status_lines(s, &values);
    const std::vector<LoggedLine> read = explain_logged_lines(lines);
    ASSERT_FALSE(read.empty()) << lines;
    ASSERT_EQ(values.size(), read.size()) << mode << lines;
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(values[i].text, read[i].text) << mode;
  }
}

// A rule writes a variant after the standard types and none after the Spanish number types.
TEST(ExplainSlotTag, AsTheRuleWritesIt) {
  const struct {
    int32_t type;
    int32_t variant;
    const char* tag;
  } cases[] = {
      {VAR_DATE, 1, "<VAR_DATE|1>"},          {VAR_MONEY, 0, "<VAR_MONEY|0>"},
      {VAR_NUMBER_ES_F, 0, "<VAR_NUMBER_ES_F>"}, {VAR_NUMBER_ES_M, 0, "<VAR_NUMBER_ES_M>"},
      {VAR_NUMERAL_ES_M, 0, "<VAR_NUMERAL_ES_M>"}, {50, 2, "<type 50|2>"},
  };
  for (const auto& c : cases) EXPECT_EQ(explain_slot_tag(c.type, c.variant), c.tag) << c.type;
}

// A line without a prompt name before its tab gives no transcript.
TEST(ExplainTranscripts, SkipLinesWithoutAName) {
  TestPack p;
  TestPack::put(p.file("transcripts.txt"), "# comment\n\tsin nombre\nT1\tuno\n\nM2\tdos\r\n");
  std::map<std::string, std::string> transcripts;
  std::string err;
  ASSERT_TRUE(explain_read_transcripts(p.file("transcripts.txt"), &transcripts, &err)) << err;
  EXPECT_EQ(transcripts, (std::map<std::string, std::string>{{"T1", "uno"}, {"M2", "dos"}}));
}

TEST(ExplainLoad, NamesTheMissingKey) {
  TestPack p;
  TestPack::put(p.file("tts_quorva.cfg"), "id=1\ncode=es-mx\n");
  RunContext run;
  ExplainPack pack;
  std::string err;
  EXPECT_FALSE(explain_load_pack(run, p.dir(), 0, &pack, &err));
  EXPECT_EQ(err, "the configuration has no key 'lpdat'");
}

}  // namespace

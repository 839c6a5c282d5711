// A pack recorded by a voice talent: the recording map, coverage by the rules' slots, and the
// build and check of such a pack end to end.
#include "pack_build/pack_voice_sources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/prompt_loader.h"
#include "lang_es_mx/vocabulary.h"
#include "langpack/var_types.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_test_util.h"
#include "sound_prep/recording.h"
#include "tools/commands.h"

namespace fs = std::filesystem;

namespace {

// The map parser and the coverage key are tested on plain strings first, then the build and check
// commands on a pack in a temporary tree. TalentPack's SetUp writes the sources, a tone for each
// recorded prompt and the map that joins them, so each test starts from a pack that builds. The
// failing test then spoils one recording after another, and its steps depend on that order.
TEST(RecordingMap, ReadsPromptsWithTheirFilesAndRefusesBadLines) {
  RecordingMap map;
  std::string error;
  ASSERT_TRUE(pack_parse_recording_map("# comment\n\nM2\tdigits/2.wav\nF21\tdigits/20-and.wav  digits/1F.wav\n",
                                       &map, &error))
      << error;
  // F21 has two blanks between its files: a run of blanks separates once, and the files keep the
  // order of the line.
  EXPECT_EQ(map, (RecordingMap{{"M2", {"digits/2.wav"}},
                               {"F21", {"digits/20-and.wav", "digits/1F.wav"}}}));
  // CR LF lines read as LF lines, a blank one included.
  RecordingMap crlf;
  ASSERT_TRUE(pack_parse_recording_map("# comment\r\n\r\nM2\tdigits/2.wav\r\n", &crlf, &error))
      << error;
  EXPECT_EQ(crlf, (RecordingMap{{"M2", {"digits/2.wav"}}}));
  const struct {
    const char* text;
    const char* says;
  } bad[] = {
      {"M2 digits/2.wav\n", "recordings.txt:1: expected NAME<TAB>FILE"},
      {"M2\t\n", "recordings.txt:1: expected NAME<TAB>FILE"},
      {"\tdigits/2.wav\n", "recordings.txt:1: expected NAME<TAB>FILE"},
      {"# x\nM2\t../2.wav\n", "recordings.txt:2: '../2.wav' must be a path inside"},
      {"M2\t/usr/2.wav\n", "'/usr/2.wav' must be a path inside"},
      {"M2\tdigits//2.wav\n", "must be a path inside"},
      {"M2\tdigits\\2.wav\n", "must be a path inside"},
      {"M2\ta.wav\nM2\tb.wav\n", "recordings.txt:2: 'M2' is mapped twice"},
  };
  // Each case gets a fresh map, so "mapped twice" can come only from the case's own lines.
  for (const auto& b : bad) {
    RecordingMap m;
    std::string why;
    EXPECT_FALSE(pack_parse_recording_map(b.text, &m, &why)) << b.text;
    // The table holds just a part of each message, so a search is used in place of equality.
    EXPECT_NE(why.find(b.says), std::string::npos) << b.text << " -> " << why;
  }
}

TEST(Coverage, KeyAndConfigLine) {
  // Starting at ALL and reading "rules" first, both successful reads have to change c for the test
  // to pass.
  PromptCoverage c = PromptCoverage::ALL;
  EXPECT_TRUE(pack_read_coverage("rules", &c));
  EXPECT_EQ(c, PromptCoverage::RULES);
  EXPECT_TRUE(pack_read_coverage("all", &c));
  EXPECT_EQ(c, PromptCoverage::ALL);
  EXPECT_FALSE(pack_read_coverage("some", &c));
  EXPECT_EQ(pack_coverage_config_line(PromptCoverage::ALL), "");
  EXPECT_EQ(pack_coverage_config_line(PromptCoverage::RULES), "coverage=rules\n");
}

// A pack whose rules speak digit strings only, every prompt from a talent's files.
class TalentPack : public PackTreeTest {
 protected:
  void SetUp() override {
    pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=4\nversion=1\ncoverage=rules\n");
    pack_test_write(src_ + "/rules.txt",
                    "<LANGUAGE> es-mx\nNIP <VAR_DIGITS|0> : p_nip.wav #1\nDEFAULT : p_nip.wav\n");
    pack_test_write(src_ + "/contents.txt", "<LANGUAGE> es-mx\np_nip.wav:Su NIP es\n");
    pack_test_write(src_ + "/transcripts.txt", "silence300\t{silence 300}\n");
    // p_nip is made of two files, tones of 300 and 200 ms, so that joining parts is covered by the
    // same pack.
    std::string map = "p_nip\tphrases/su.wav phrases/nip.wav\n";
    fs::create_directories(rec_ + "/digits");
    fs::create_directories(rec_ + "/phrases");
    pack_test_write_tone(rec_ + "/phrases/su.wav", PROMPT_RATE, 300, 0.4);
    pack_test_write_tone(rec_ + "/phrases/nip.wav", PROMPT_RATE, 200, 0.4);
    for (const std::string& name : es_mx_slot_vocabulary(VAR_DIGITS, 0)) {
      // silence300 has its source in transcripts.txt, so it gets neither a tone nor a map line.
      if (name == "silence300") continue;
      pack_test_write_tone(rec_ + "/digits/" + name + ".wav", 22050, 100, 0.3);
      map += name + "\tdigits/" + name + ".wav\n";
    }
    pack_test_write(src_ + "/recordings.txt", map);
  }

  int build(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"build", "--recordings", rec_, src_, out_};
    // Extra arguments go right after the command name, ahead of --recordings and the two
    // directories.
    args.insert(args.begin() + 1, extra.begin(), extra.end());
    std::string ignored;
    return pack_test_run(cmd_build, args, &ignored);
  }
};

TEST_F(TalentPack, BuildsOnlyWhatItsRulesReachAndCheckFindsNoSyntheticVoice) {
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(pack_test_count_entries(out_ + "/es-mx_4_bin"),
            es_mx_slot_vocabulary(VAR_DIGITS, 0).size() + 1);  // + p_nip
  EXPECT_NE(pack_test_read(out_ + "/pack.cfg").find("\ncoverage=rules\n"), std::string::npos);
  // The two parts of p_nip, each trimmed with its margins, then the tail.
  const std::string nip =
      pack_test_read(out_ + "/es-mx_4_bin/" + *tts_dat_name("p_nip") + ".dat");
  const double margins = PROMPT_RATE * (TRIM_LEAD_MS + TRIM_TAIL_MS) / 1000.0;
  // The tones last 0.3 + 0.2 = 0.5 s at one byte a sample. The margins count twice because each
  // part is trimmed by itself before joining, while the tail is added once. Four bytes are left
  // for rounding.
  EXPECT_NEAR(static_cast<double>(nip.size()), 0.5 * PROMPT_RATE + 2 * margins + PROMPT_TAIL_BYTES, 4);

  for (const std::string& dir : {out_, src_}) {
    std::string out;
    EXPECT_EQ(pack_test_run(cmd_check, {"check", dir}, &out), 0) << dir << "\n" << out;
    // The 13 recordings are p_nip and the twelve mapped prompts of the digit slot; the one silence
    // is silence300.
    EXPECT_NE(out.find("made from: recording 13 silence 1\n"), std::string::npos) << dir << out;
    EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
  }
}

TEST_F(TalentPack, RefusesAMapWithoutRecordingsAndMissingOrLoopingFiles) {
  std::string out;
  // The sources hold a map, but no --recordings directory is given.
  EXPECT_EQ(pack_test_run(cmd_build, {"build", src_, out_}, &out), 1);
  fs::remove(rec_ + "/phrases/nip.wav");
  EXPECT_EQ(build(), 1);
  // The link points at itself, so resolving it can never reach a file. The name is free for it
  // because the recording was removed above.
  fs::create_symlink(rec_ + "/phrases/nip.wav", rec_ + "/phrases/nip.wav");
  EXPECT_EQ(build(), 1);
  EXPECT_FALSE(fs::exists(out_ + "/pack.cfg"));
  // A part that is no sound file fails the prompt, never leaves it the other parts alone.
  fs::remove(rec_ + "/phrases/nip.wav");
  // su.wav is still a good tone here, so only the second part can make the build fail.
  pack_test_write(rec_ + "/phrases/nip.wav", "no sound");
  EXPECT_EQ(build(), 1);
}

}  // namespace

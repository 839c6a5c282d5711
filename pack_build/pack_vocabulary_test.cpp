// A pack that declares the extended vocabulary: pack.cfg reading, the key in the built pack, and
// the extra prompts that build requires and check lists.
#include "pack_build/pack_vocabulary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/prompt_loader.h"
#include "lang_es_mx/vocabulary.h"
#include "pack_build/pack_coverage.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_sources.h"
#include "pack_build/pack_test_util.h"
#include "tools/commands.h"

namespace {

TEST(PackVocabulary, SettingsKey) {
  const struct {
    const char* line;
    bool ok;
    Vocabulary vocabulary;
  } cases[] = {
      {"", true, Vocabulary::BASE},
      {"vocabulary=es-mx-2\n", true, Vocabulary::ES_MX_2},
      {"vocabulary = es-mx-2 \n", true, Vocabulary::ES_MX_2},
      {"vocabulary=es-mx-3\n", false, Vocabulary::BASE},
      {"vocabulary=\n", false, Vocabulary::BASE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    PackSettings s;
    std::string error;
    EXPECT_EQ(pack_read_settings(std::string("code=es-mx\n") + c.line, &s, &error), c.ok);
    if (c.ok) EXPECT_EQ(s.vocabulary, c.vocabulary);
    else EXPECT_EQ(error, "pack.cfg:2: bad value for 'vocabulary'");
  }
  EXPECT_EQ(pack_vocabulary_config_line(Vocabulary::BASE), "");
  EXPECT_EQ(pack_vocabulary_config_line(Vocabulary::ES_MX_2), "vocabulary=es-mx-2\n");
}

// Sources of silent prompts: the build needs no synthesiser.
class VocabularyPack : public PackTreeTest {
 protected:
  void SetUp() override {
    pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=3\nversion=9\nvocabulary=es-mx-2\n");
    pack_test_write(src_ + "/rules.txt", "<LANGUAGE> prueba\nDEFAULT : p_hola.wav\n");
    pack_test_write(src_ + "/contents.txt", "<LANGUAGE> prueba\np_hola.wav:Hola\n");
  }
  void write_transcripts(Vocabulary vocabulary) {
    std::string t = "p_hola\t{silence 20}\n";
    for (const std::string& name : es_mx_prompt_vocabulary(vocabulary)) {
      t += name + "\t{silence 20}\n";
    }
    pack_test_write(src_ + "/transcripts.txt", t);
  }
  int build() {
    std::string out;
    return pack_test_run(cmd_build, {"build", src_, out_}, &out);
  }
  int check(const std::string& dir, std::string* out) {
    testing::internal::CaptureStdout();
    const int status = pack_check_directory(dir);
    *out = testing::internal::GetCapturedStdout();
    return status;
  }
};

TEST_F(VocabularyPack, BuildRequiresTheExtraPromptsAndWritesTheKey) {
  write_transcripts(Vocabulary::BASE);
  EXPECT_EQ(build(), 1);  // M100_ciento and the rest have no source
  std::string out;
  EXPECT_EQ(check(src_, &out), 1);
  EXPECT_NE(out.find("M100_ciento  (verbalisers)"), std::string::npos) << out;

  write_transcripts(Vocabulary::ES_MX_2);
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(pack_test_read(out_ + "/pack.cfg"),
            "id=3\ncode=es-mx\nversion=9\nrules=rules\ncontents=contents\nvocabulary=es-mx-2\n");
  EXPECT_EQ(check(out_, &out), 0);
  const size_t extra = es_mx_extra_prompts(Vocabulary::ES_MX_2).size();
  EXPECT_NE(out.find("vocabulary es-mx-2 adds " + std::to_string(extra) + " prompts"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n  u_diaeresis\n"), std::string::npos) << out;
  EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;

  // A built pack that lost an extra recording is incomplete.
  std::filesystem::remove(out_ + "/" + pack_prompt_dir_name("es-mx", 3) + "/" +
                          *tts_dat_name("dial_noche") + ".dat");
  EXPECT_EQ(check(out_, &out), 1);
  EXPECT_NE(out.find("dial_noche  (verbalisers)"), std::string::npos) << out;
}

// Without the key, the same sources with extra transcripts build the base pack: its pack.cfg has
// no vocabulary line and check lists no extra prompts (and reports the extra ones as unused).
TEST_F(VocabularyPack, WithoutTheKeyThePackIsTheBasePack) {
  pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=3\nversion=9\n");
  write_transcripts(Vocabulary::BASE);
  ASSERT_EQ(build(), 0);
  EXPECT_EQ(pack_test_read(out_ + "/pack.cfg"),
            "id=3\ncode=es-mx\nversion=9\nrules=rules\ncontents=contents\n");
  std::string out;
  EXPECT_EQ(check(out_, &out), 0);
  EXPECT_EQ(out.find("vocabulary"), std::string::npos) << out;
}

}  // namespace

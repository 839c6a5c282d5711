// The pack's code chooses the language of a real run: the same rules and messages are spoken
// in Mexican Spanish by an es-mx pack and in US English by an en-us pack; a code that no
// language claims keeps the default language, Mexican Spanish.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/language_registry.h"
#include "engine/language_support.h"
#include "tests/pack_fixture.h"
#include "tests/proc_util.h"

namespace {

const std::vector<std::string> RULES = {
    "HORA <VAR_TIME|0> : #1",
    "AVISO <VAR_ANNOUNCE|0> : #1",
    "PEDIDO <VAR_NUMERAL_ES_M> : #1",
    "SALDO <VAR_MONEY|0> : #1",
};

struct Case {
  const char* message;
  const char* es_mx;
  const char* en_us;
};

const Case CASES[] = {
    {"HORA 13:05", "F1 y_long M5 pm", "n1 oh n5 pm"},
    {"AVISO 2|1|3", "you_have M2 new_M_plural messages T1 of_which_is_urgent and M3 messages "
                    "saved_M_plural",
     "you_have n2 new messages n1 of_which_is_urgent and n3 saved messages"},
    {"PEDIDO 21", "M21_numeral", "n20 h1"},
    {"SALDO 12.50", "M12 cur1P M50 cur2P", "n12 cur1P and n50 cur2P"},
};

TEST(LanguageRun, ThePacksCodeChoosesTheLanguage) {
  for (const char* code : {"es-mx", "en-us", "xx-yy"}) {
    SCOPED_TRACE(code);
    SignedPack pack;
    for (size_t i = 0; i < tts_registered_language_count(); ++i) {
      for (const std::string& name : tts_registered_language(i).prompt_vocabulary(0)) {
        pack.recording(name);
      }
    }
    // The prompt directory is named by the code: the fixture's recordings under that name too.
    const std::filesystem::path dir(pack.prompt_dir());
    const std::filesystem::path named = dir.parent_path() / (std::string(code) + "_1_bin");
    if (named != dir) std::filesystem::create_directory_symlink(dir.filename(), named);
    pack.keys()["code"] = code;
    pack.write(RULES);
    const bool english = std::string(code) == "en-us";
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.message);
      const ProcResult r = pack.run(c.message, 0, code);
      ASSERT_EQ(r.status, 1) << r.out << r.err;
      EXPECT_EQ(pack.spoken(), prompt_text_names(english ? c.en_us : c.es_mx)) << r.out;
      EXPECT_NE(r.out.find(std::string("TTS_CODE = '") + code + "'"), std::string::npos);
    }
  }
}

}  // namespace

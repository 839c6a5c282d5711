// The pack's vocabulary through a real run: the key is logged at start-up and every verbaliser
// speaks the extended names; a configuration without the key is read with the base ones, and an
// unknown name falls back to them with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/language_support.h"
#include "lang_es_mx/vocabulary.h"
#include "tests/pack_fixture.h"
#include "tests/proc_util.h"

namespace {

// Runs tables of messages through one small pack under different vocabulary settings and compares
// the spoken prompts with the reading expected for each setting. The fixture makes the recordings;
// each test then sets the key, writes the rules and runs its table. Nothing here takes the key out
// again, so each test must begin with the pass that leaves it unset.
const std::vector<std::string> RULES = {
    "HORA <VAR_TIME|0> : #1",
    "PERDIDAS <VAR_NUMBER_ES_F> : #1",
    "PEDIDO <VAR_NUMERAL_ES_M> : #1",
    "SALDO <VAR_MONEY|0> : #1",
    "DIVISA <VAR_MONEY|1> : #1",
    "NOMBRE <VAR_SPELL|0> : #1",
    "AVISO <VAR_ANNOUNCE|0> : #1",
    "VENCE <VAR_DATE|1> : #1",
    "TASA <VAR_FLOAT|0> : #1",
};

class VocabularyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The base passes use these recordings too, so a base reading can match only if its names are
    // in the extended list as well.
    for (const std::string& name : es_mx_prompt_vocabulary(Vocabulary::ES_MX_2)) {
      pack_.recording(name);
    }
  }
  // GoogleTest builds a new fixture for each test, so a key set by one test does not reach the
  // other.
  SignedPack pack_;
};

struct Case {
  const char* message;
  const char* language_system;
  const char* base;
  const char* es_mx_2;
};

// The amount 115 shows the split: M100 M15 in the base reading, M100_ciento M15 in the extended
// one. The ñ is written as its two UTF-8 bytes, and the literal is broken after them because the
// following a would otherwise be taken as one more hex digit.
const Case CASES[] = {
    {"HORA 23:59", "es-mx", "M11 y_long M50 and M9 pm", "M11 y_long M50 and M9 dial_noche"},
    {"HORA 0:00", "es-mx", "M12 am", "M12 dial_noche"},
    {"PERDIDAS 200", "es-mx", "M200", "F200_cardinal"},
    {"PERDIDAS 1000000", "es-mx", "F1 M1,000,000", "M1 M1,000,000 de"},
    {"PEDIDO 101", "es-mx", "M100 M1_numeral", "M100_numeral M1_numeral"},
    {"SALDO 1000000", "es-mx", "M1 M1,000,000 cur1P", "M1 M1,000,000 de cur1P"},
    {"DIVISA 200", "en-uk", "M200 cur1P_en-uk", "F200_cardinal cur1P_en-uk"},
    {"NOMBRE \"Pe\xC3\xB1" "a\"", "es-mx", "p e a", "p e n_tilde a"},
    {"AVISO 0|0|0|0|0|115|0", "es-mx", "you_have M100 M15 new_F_plural rec_calls",
     "you_have M100_ciento M15 rec_calls new_F_plural"},
    {"VENCE 3/15/2115", "es-mx", "M15 de march del M2 M1000 M100 M15",
     "M15 de march del M2 M1000 M100_ciento M15"},
    {"TASA 115.5", "es-mx", "M100 M15 point M5", "M100_ciento M15 point M5"},
};

TEST_F(VocabularyRun, TheKeyChoosesTheVocabulary) {
  for (const char* vocabulary : {"", "es-mx-2", "es-mx-9"}) {
    SCOPED_TRACE(std::string("vocabulary [") + vocabulary + "]");
    const bool extended = std::string(vocabulary) == "es-mx-2";
    if (*vocabulary != '\0') pack_.keys()["vocabulary"] = vocabulary;
    pack_.write(RULES);
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.message);
      const ProcResult r = pack_.run(c.message, 0, c.language_system);
      ASSERT_EQ(r.status, 1) << r.out << r.err;
      EXPECT_EQ(pack_.spoken(), prompt_text_names(extended ? c.es_mx_2 : c.base)) << r.out;
      const std::string logged = std::string("TTS_VOCABULARY = '") + vocabulary + "'";
      // Compared as booleans, so the line must appear when a key is set, the unknown es-mx-9
      // included, and must be absent when none is.
      EXPECT_EQ(r.out.find(logged) != std::string::npos, *vocabulary != '\0') << r.out;
      const char* warning =
          "[WARN] WARNING !! Unknown vocabulary [es-mx-9], the base vocabulary is used";
      const bool warned = r.out.find(warning) != std::string::npos;
      EXPECT_EQ(warned, std::string(vocabulary) == "es-mx-9") << r.out;
    }
  }
}

// A value that cannot be is not read with the extended vocabulary: the run logs a warning that
// names it and speaks nothing for it. The base vocabulary speaks it by its plain readings (base below).
TEST_F(VocabularyRun, ImpossibleValuesAreReportedNotSpoken) {
  // value is the message without its rule name, as the warning has to quote it. In the base
  // reading 25:00 is spoken as M13 pm, twelve hours less.
  const struct {
    const char* message;
    const char* value;
    const char* base;
  } cases[] = {
      {"HORA 25:00", "25:00", "M13 pm"},
      {"AVISO 0|1|1|0|0|0|0", "0|1|1|0|0|0|0",
       "you_have M0 new_M_plural messages T1 of_which_is_urgent M1 message saved_M_singular"},
      {"PEDIDO 0", "0", "M0"},
  };
  for (const char* vocabulary : {"", "es-mx-2"}) {
    SCOPED_TRACE(std::string("vocabulary [") + vocabulary + "]");
    const bool extended = *vocabulary != '\0';
    if (extended) pack_.keys()["vocabulary"] = vocabulary;
    pack_.write(RULES);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.message);
      std::error_code ec;
      // Without this, a run that writes no sound would be judged by an earlier file. The
      // error_code overload does not throw.
      std::filesystem::remove(pack_.sound_path(), ec);  // the previous case's sound
      const ProcResult r = pack_.run(c.message, 0, "es-mx");
      ASSERT_EQ(r.status, 1) << r.out << r.err;
      const std::string warning = std::string("[WARN] WARNING !! <composer> Impossible value [") +
                                  c.value + "], not spoken";
      EXPECT_EQ(r.out.find(warning) != std::string::npos, extended) << r.out;
      if (extended) {
        // Exactly this one entry is expected, so an empty list would fail too.
        EXPECT_EQ(pack_.spoken(), std::vector<std::string>{"#no sound"}) << r.out;
      } else {
        EXPECT_EQ(pack_.spoken(), prompt_text_names(c.base)) << r.out;
      }
    }
  }
}

}  // namespace

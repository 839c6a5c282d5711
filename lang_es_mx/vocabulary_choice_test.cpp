// The names a configuration can give the vocabulary.
#include "lang_es_mx/vocabulary_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(VocabularyChoice, NamesAndRefusals) {
  struct Case {
    const char* name;
    bool known;
    Vocabulary vocabulary;
  };
  // Names are exact: no case folding, no blanks, no other versions.
  const Case cases[] = {
      {"", true, Vocabulary::BASE},          {"es-mx-2", true, Vocabulary::ES_MX_2},
      {"ES-MX-2", false, Vocabulary::BASE},  {"es-mx-2 ", false, Vocabulary::BASE},
      {"es-mx", false, Vocabulary::BASE},    {"es-mx-3", false, Vocabulary::BASE},
  };
  for (const Case& c : cases) {
    Vocabulary v = Vocabulary::ES_MX_2;
    EXPECT_EQ(tts_vocabulary_from_name(c.name, &v), c.known) << "[" << c.name << "]";
    EXPECT_EQ(v, c.vocabulary) << "[" << c.name << "]";
  }
}

}  // namespace

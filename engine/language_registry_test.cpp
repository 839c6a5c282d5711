// The registry of languages: the default language first, a pack's code chooses its language,
// and a code no language claims keeps the default one.
#include "engine/language_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LanguageRegistry, EveryLanguageIsFoundByItsOwnCode) {
  ASSERT_GE(tts_registered_language_count(), 1u);
  std::set<std::string> codes;
  for (size_t i = 0; i < tts_registered_language_count(); ++i) {
    const LanguageModule& language = tts_registered_language(i);
    SCOPED_TRACE(language.code);
    EXPECT_TRUE(codes.insert(std::string(language.code)).second) << "two languages claim a code";
    EXPECT_EQ(&tts_find_language(language.code), &language);
    EXPECT_TRUE(tts_language_known(language.code));
  }
}

TEST(LanguageRegistry, AnUnclaimedCodeKeepsTheDefaultLanguage) {
  EXPECT_EQ(tts_default_language().code, "es-mx");
  EXPECT_EQ(&tts_default_language(), &tts_registered_language(0));
  for (const char* code : {"", "ES-MX", "es-mx ", "xx-yy", "es"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(tts_language_known(code));
    EXPECT_EQ(&tts_find_language(code), &tts_default_language());
  }
}

// Each language reads the vocabulary names it knows and refuses the others, keeping its base.
TEST(LanguageRegistry, VocabularyNamesReadBack) {
  for (size_t i = 0; i < tts_registered_language_count(); ++i) {
    const LanguageModule& language = tts_registered_language(i);
    SCOPED_TRACE(language.code);
    int32_t vocabulary = -1;
    EXPECT_TRUE(language.vocabulary_from_name("", &vocabulary));
    EXPECT_EQ(vocabulary, 0);
    EXPECT_EQ(language.vocabulary_name(0), "");
    vocabulary = -1;
    EXPECT_FALSE(language.vocabulary_from_name("no-such-vocabulary", &vocabulary));
    EXPECT_EQ(vocabulary, 0);
    for (int32_t v = 1; !language.vocabulary_name(v).empty(); ++v) {
      int32_t back = -1;
      EXPECT_TRUE(language.vocabulary_from_name(language.vocabulary_name(v), &back));
      EXPECT_EQ(back, v);
    }
  }
}

}  // namespace

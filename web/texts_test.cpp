// The two tables of texts, row by row: every text in both languages, in the order of its
// name, with the same values to put in; and the language a request gets.
#include "web/texts.h"

#include <gtest/gtest.h>

#include <set>

namespace web {
namespace {

std::set<std::string> placeholders(std::string_view text) {
  std::set<std::string> out;
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 2] == '}') out.insert(std::string(text.substr(i, 3)));
  }
  return out;
}

TEST(Texts, EveryRowInBothLanguages) {
  for (size_t i = 0; i < TEXT_COUNT; ++i) {
    const TextRow& es = TEXTS_ES[i];
    const TextRow& en = TEXTS_EN[i];
    EXPECT_EQ(static_cast<size_t>(es.id), i) << "Spanish row " << i << ": " << es.text;
    EXPECT_EQ(static_cast<size_t>(en.id), i) << "English row " << i << ": " << en.text;
    ASSERT_NE(es.text, nullptr);
    ASSERT_NE(en.text, nullptr);
    EXPECT_NE(std::string_view(es.text), "") << "Spanish row " << i;
    EXPECT_NE(std::string_view(en.text), "") << "English row " << i;
    EXPECT_EQ(placeholders(es.text), placeholders(en.text)) << es.text << " / " << en.text;
  }
}

TEST(Texts, ValuesGoInByNumber) {
  EXPECT_EQ(tr(Lang::ES, Txt::ERR_TOO_LONG, {"257", "256"}),
            "El mensaje tiene 257 caracteres; se dicen 256 como máximo");
  EXPECT_EQ(tr(Lang::EN, Txt::SUGGEST_QUESTION, {"SALDO"}), "Did you mean SALDO?");
  EXPECT_EQ(tr(Lang::ES, Txt::SUGGEST_QUESTION, {"SALDO"}), "¿Quiso decir SALDO?");
  EXPECT_EQ(tr(Lang::EN, Txt::MESSAGE_COUNT), "{1} of {2}");  // for the script to fill
}

TEST(Texts, LanguageOfARequest) {
  struct Case {
    const char* field;
    const char* accept_language;
    Lang lang;
  } cases[] = {
      {"", "", Lang::ES},
      {"", "de-DE,de;q=0.9", Lang::ES},
      {"", "en-US,en;q=0.9", Lang::EN},
      {"", "EN-gb", Lang::EN},
      {"", "es-MX,es;q=0.9,en;q=0.8", Lang::ES},
      {"", "fr;q=1, en;q=0.4, es;q=0.7", Lang::ES},
      {"", "es;q=0.2, en;q=0.3", Lang::EN},
      {"", "en;q=0, es;q=0", Lang::ES},
      {"en", "es", Lang::EN},
      {"es", "en", Lang::ES},
      {"fr", "en", Lang::EN},  // an unknown lang leaves the browser's choice
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose_lang(c.field, c.accept_language), c.lang)
        << c.field << " / " << c.accept_language;
  }
}

}  // namespace
}  // namespace web

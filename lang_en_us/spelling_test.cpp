// Digit strings, spelled texts and web addresses, row by row; every character of the spelling
// table and every letter.
#include "lang_en_us/spelling.h"

#include <gtest/gtest.h>

#include "engine/language_support.h"
#include "lang_en_us/words.h"


namespace {

std::string spell(int32_t variant, const std::string& value) {
  std::string t = "stale";
  en_us::say_spelled(0, variant, &t, value, 0);
  return t;
}

TEST(EnUsSpelling, Digits) {
  struct Case {
    const char* value;
    const char* spoken;
  } cases[] = {{"123", "n1 n2 n3"}, {"0800", "n0 n8 n0 n0"}, {"+15", "plus n1 n5"},
               {"-7", "minus n7"},  {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string t = "stale";
    en_us::say_digits(0, 0, &t, c.value);
    EXPECT_EQ(prompt_text_names(t), prompt_text_names(c.spoken));
    en_us::say_digits(1, 0, &t, c.value);
    EXPECT_EQ(t, c.value);
  }
}

TEST(EnUsSpelling, Texts) {
  struct Case {
    int32_t variant;
    const char* value;
    const char* spoken;
  } cases[] = {
      {0, "Ana Lu", "a n a space l u"},
      {0, "A1-b", "a n1 dash b"},
      {0, "Hi!", "h i exclamation_point"},
      {0, "O'Neil", "o apostrophe n e i l"},
      {0, "www.x.com", "w w w dot x dot c o m"},
      {1, "www.example.com", "w w w dot e x a m p l e dot web_com"},
      {1, "ana@mail.ORG", "a n a at m a i l dot web_org"},
      {1, "my-site.gov/edu", "m y dash s i t e dot web_gov slash web_edu"},
      {1, "network.net", "n e t w o r k dot web_net"},  // only a whole part is a word
      {1, "becom", "b e c o m"},
      {1, "com1.net", "c o m n1 dot web_net"},
      // Letters of other Latin alphabets by their base letters, in UTF-8 and in Latin-1.
      {0, "Pe\xc3\xb1" "a", "p e n a"},
      {0, "Zo\xc3\xab", "z o e"},
      {0, "Zo\xeb", "z o e"},
      {0, "Stra\xc3\x9f" "e", "s t r a s s e"},
      {0, "\xc5\x81" "\xc3\xb3" "d\xc5\xba", "l o d z"},
      {0, "\xc3\x97" "x", "x"},  // × is no letter: passed over
      {0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(spell(c.variant, c.value)), prompt_text_names(c.spoken));
    std::string t;
    en_us::say_spelled(1, c.variant, &t, c.value, 0);
    EXPECT_EQ(t, c.value);
  }
}

TEST(EnUsSpelling, EveryCharacterHasItsName) {
  for (const en_us::SpellEntry& e : en_us::SPELLING_TABLE) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(spell(0, std::string(1, e.c)), e.name);
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    EXPECT_EQ(spell(0, std::string(1, c)), std::string(1, c));
    EXPECT_EQ(spell(0, std::string(1, static_cast<char>(c - 'a' + 'A'))), std::string(1, c));
  }
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(spell(0, std::string(1, c)), "n" + std::string(1, c));
}

// A text longer than the prompt text can hold keeps the names that fit.
TEST(EnUsSpelling, LongTextsStayWithinTheLimit) {
  const std::string t = spell(0, std::string(6000, '!') + "a");
  EXPECT_LT(t.size(), en_us::PROMPT_TEXT_LIMIT);
  EXPECT_EQ(prompt_text_names(t).back(), "a");
}

}  // namespace

// Digit strings, spelled text, web-address words and the size limit of spelled texts.
#include "lang_es_mx/spelling.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/language_support.h"
#include "lang_es_mx/words.h"

namespace {

struct ReadCase {
  const char* value;
  const char* names;
};

std::string digits(const std::string& value) {
  std::string text = "stale";
  tts_say_digits(0, 0, &text, value);
  return text;
}

std::string spelled(int32_t variant, const std::string& value) {
  std::string text = "stale";
  tts_say_spelled(0, variant, &text, value);
  return text;
}

TEST(SpellingTest, Digits) {
  const ReadCase cases[] = {
      {"123", "T1 M2 M3"},
      {"0800", "M0 M8 M0 M0"},
      {"+15", "M+ T1 M5"},
      {"-7", "M- M7"},
      {"4567890", "M4 M5 M6 M7 M8 M9 M0"},
      {"", ""},
      {"1 2x", "T1 M2"},  // only signs and digits have a digit prompt
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(digits(c.value)), prompt_text_names(c.names));
  }
}

TEST(SpellingTest, Spelled) {
  struct SpellCase {
    int32_t variant;
    const char* value;
    const char* names;
  };
  const SpellCase cases[] = {
      {0, "abc", "a b c"},
      {0, "A1-b", "a 1 K_dash b"},
      {0, "Hi!", "h i K_exc_mark"},
      {0, "www", "w w w"},
      {1, "WWW-Org_1", "www K_dash org K_underscore 1"},
      {1, "HTTP:", "http K_colon"},
      {1, "network", "net w o r k"},
      {1, "becom", "b e com"},
      {1, "wwww", "www w"},
      // Edge cases: the empty text, letters outside the table, web words only in variant 1.
      {0, "", ""},
      {1, "", ""},
      {0, "Ana Lu", "a n a K_blank l u"},
      {0, "caf\xe9\t\x01", "c a f"},
      {2, "www.gov", "w w w K_period g o v"},
      {0, "network", "n e t w o r k"},
      {1, "ww", "w w"},
      {1, "http://www.quorva.com",
       "http K_colon K_slash K_slash www K_period q u o r v a "
       "K_period com"},
      {1, "cOmNeTgOv", "com net gov"},
      // Every mark of the table, in its order.
      {0, "!@#$%^&*()_+=-~`:;\"'><,.?/|\\{}[] ",
       "K_exc_mark K_at K_pound K_dollar K_percent K_caret K_ampersand K_asterisk "
       "K_O_parenthesis K_C_parenthesis K_underscore K_plus K_equal K_dash K_tilde K_accent "
       "K_colon K_semi K_quotation K_apostrophe K_gt K_lt K_comma K_period K_question K_slash "
       "K_bar K_back K_O_curly K_C_curly K_O_square K_C_square K_blank"},
      {0, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       "0 1 2 3 4 5 6 7 8 9 a b c d e f g h i j k l m n o p q r s t u v w x y z"},
  };
  for (const SpellCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(spelled(c.variant, c.value)), prompt_text_names(c.names));
  }
}

TEST(SpellingTest, ModeOneHandsBackTheValue) {
  std::string text;
  tts_say_digits(1, 0, &text, "+15");
  EXPECT_EQ(text, "+15");
  tts_say_spelled(1, 1, &text, "Ana www");
  EXPECT_EQ(text, "Ana www");
}

// Every row of the table spells its character, in upper and lower case, and no other byte has
// a prompt.
TEST(SpellingTest, SpellingTableRowByRow) {
  std::set<unsigned char> in_table;
  for (const es_mx::SpellEntry& e : es_mx::SPELLING_TABLE) {
    SCOPED_TRACE(e.c);
    EXPECT_TRUE(in_table.insert(static_cast<unsigned char>(e.c)).second) << "duplicate row";
    EXPECT_EQ(spelled(0, std::string(1, e.c)), e.name);
    if (e.c >= 'a' && e.c <= 'z') {
      EXPECT_EQ(e.name, std::string(1, e.c));
      EXPECT_EQ(spelled(0, std::string(1, static_cast<char>(e.c - 'a' + 'A'))), e.name);
    }
    if (e.c >= '0' && e.c <= '9') {
      EXPECT_EQ(e.name, std::string(1, e.c));
    }
  }
  for (int b = 0; b < 256; ++b) {
    const unsigned char c = static_cast<unsigned char>(b);
    const bool upper = c >= 'A' && c <= 'Z';
    if (in_table.count(c) != 0 || upper) continue;
    SCOPED_TRACE(b);
    EXPECT_EQ(spelled(0, std::string(1, static_cast<char>(c))), "");
  }
}

TEST(SpellingTest, WebWordsRowByRow) {
  for (std::string_view w : es_mx::WEB_WORDS) {
    SCOPED_TRACE(w);
    std::string upper(w);
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    const char* word = nullptr;
    EXPECT_EQ(tts_match_web_word(upper.c_str(), upper.size(), &word), w.size());
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(std::string(word), w);
    // Too few characters left: no match, even when the text goes on past the given length.
    EXPECT_EQ(tts_match_web_word(upper.c_str(), upper.size() - 1, &word), 0u);
    EXPECT_EQ(spelled(1, "x" + upper + "x"), "x " + std::string(w) + " x");
  }
  const char* word = nullptr;
  EXPECT_EQ(tts_match_web_word("abc", 3, &word), 0u);
}

// The spelled text never outgrows the composer's buffer; a name that does not fit is left out
// and a shorter one after it may still fit.
TEST(SpellingTest, SizeLimit) {
  // 4998 letters take 2 * 4998 - 1 = 9995 bytes. Then K_exc_mark would need 11 more and the
  // terminator: left out. "b" and "c" fit (9997, 9999 bytes), "d" does not.
  const std::string value = std::string(4998, 'a') + "!bcd";
  const std::string text = spelled(0, value);
  EXPECT_EQ(text.size(), 9999u);
  EXPECT_LE(text.size() + 1, PROMPT_TEXT_LIMIT);
  const auto names = prompt_text_names(text);
  ASSERT_EQ(names.size(), 5000u);
  EXPECT_EQ(names[4997], "a");
  EXPECT_EQ(names[4998], "b");
  EXPECT_EQ(names[4999], "c");

  // A name that would end the text exactly at the limit leaves no room for the terminator:
  // K_at after 9995 bytes would make 10000, so it is left out and "b" and "c" follow.
  const std::string at_limit = spelled(0, std::string(4998, 'a') + "@bc");
  EXPECT_EQ(at_limit.size(), 9999u);
  EXPECT_EQ(at_limit.substr(at_limit.size() - 6), " a b c");

  const std::string long_text = spelled(1, std::string(20000, '!'));
  EXPECT_LE(long_text.size() + 1, PROMPT_TEXT_LIMIT);
  EXPECT_EQ(prompt_text_names(long_text).size(), 909u);  // 909 names take 909 * 11 - 1 = 9998 bytes
}

std::string spelled_es_mx_2(int32_t variant, const std::string& value) {
  std::string text = "stale";
  tts_say_spelled(0, variant, &text, value, Vocabulary::ES_MX_2);
  return text;
}

// Every accented letter, lower and upper case, in both encodings, row by row.
// The extended vocabulary's variant 1 speaks a web-address word only as a whole label.
TEST(SpellingTest, WebLabelsOfTheExtendedVocabulary) {
  const struct {
    const char* value;
    const char* names;
  } cases[] = {
      {"www.bancomer.com.mx", "www K_period b a n c o m e r K_period com K_period m x"},
      {"http://network.org", "http K_colon K_slash K_slash n e t w o r k K_period org"},
      {"https://www.sat.gob.mx", "h t t p s K_colon K_slash K_slash www K_period s a t K_period "
                                 "gob K_period m x"},
      {"ventas@telcom.net", "v e n t a s K_at t e l c o m K_period net"},
      {"WWW.COMEX.COM", "www K_period c o m e x K_period com"},
      {"wwww.com-x.org", "w w w w K_period c o m K_dash x K_period org"},
      {"gov gob", "gov K_blank gob"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(spelled_es_mx_2(1, c.value)), prompt_text_names(c.names));
  }
  // Variant 0 spells every letter in both vocabularies; the base variant 1 finds words anywhere.
  EXPECT_EQ(prompt_text_names(spelled_es_mx_2(0, "a.com")), prompt_text_names("a K_period c o m"));
  EXPECT_EQ(prompt_text_names(spelled(1, "bancomer.gob")),
            prompt_text_names("b a n com e r K_period g o b"));
}

TEST(SpellingTest, AccentedLettersRowByRow) {
  for (const es_mx::AccentedLetter& l : es_mx::ACCENTED_LETTERS) {
    SCOPED_TRACE(l.name);
    const std::string name(l.name);
    const std::string utf8_lower = {'\xC3', static_cast<char>(l.utf8_lower)};
    const std::string utf8_upper = {'\xC3', static_cast<char>(l.utf8_upper)};
    const std::string latin1 = {static_cast<char>(l.latin1_lower),
                                static_cast<char>(l.latin1_upper)};
    EXPECT_EQ(prompt_text_names(spelled_es_mx_2(0, "x" + utf8_lower + utf8_upper + "x")),
              prompt_text_names("x " + name + " " + name + " x"));
    EXPECT_EQ(prompt_text_names(spelled_es_mx_2(0, "x" + latin1 + "x")),
              prompt_text_names("x " + name + " " + name + " x"));
    // The base vocabulary passes them over, as every byte of 128 and above.
    std::string base;
    tts_say_spelled(0, 0, &base, utf8_lower + latin1);
    EXPECT_EQ(base, "");
  }
}

TEST(SpellingTest, AccentedWords) {
  const struct {
    int32_t variant;
    const char* value;
    const char* names;
  } cases[] = {
      {0, "Pe\xC3\xB1" "a", "p e n_tilde a"},
      {0, "L\xC3\xBA", "l u_acute"},
      {0, "PE\xD1" "A", "p e n_tilde a"},             // Latin-1
      {0, "ping\xC3\xBC" "ino", "p i n g u_diaeresis i n o"},
      {1, "ma\xC3\xB1" "ana.com", "m a n_tilde a n a K_period com"},
      // Every other Latin-1 letter by its base letter, in UTF-8 and in Latin-1.
      {0, "Fran\xC3\xA7oise", "f r a n c o i s e"},
      {0, "Fran\xE7oise", "f r a n c o i s e"},
      {0, "\xC3\xA8\xC3\x8B\xC3\xB6\xC3\x85", "e e o a"},
      {0, "\xE8\xCB\xF6\xC5", "e e o a"},
      {0, "1\xC2\xAA 2\xC2\xBA", "1 a K_blank 2 o"},
      {0, "\xC3\x9F\xC3\xA6\xDE", "s s a e t h"},
      {0, "\xC2\xBFQu\xC3\xA9? \xA1Ya!",
       "K_question q u e_acute K_question K_blank K_exc_mark y a K_exc_mark"},
      {0, "\xC3", "a"},                               // a lone 0xC3 is the Latin-1 letter
      {0, "\xC3\xC3\xB1", "a n_tilde"},
      // Latin Extended-A letters, in UTF-8, by their base letter.
      {0, "\xC5\x81ukasz Dvo\xC5\x99\xC3\xA1k", "l u k a s z K_blank d v o r a_acute k"},
      {0, "\xC4\xB0\xC5\x9F \xC5\x92\xC5\xBF \xC4\xB3", "i s K_blank o e s K_blank i j"},
      // Bytes that are no Latin-1 letter, and UTF-8 beyond Latin-1, have no name.
      {0, "a\xC2\xA0\xD7\xF7\x80" "b", "a b"},
      {0, "\xE2\x82\xAC\xC6\x80\xF0\x9F\x98\x80", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(spelled_es_mx_2(c.variant, c.value)), prompt_text_names(c.names));
  }
  std::string text;
  tts_say_spelled(1, 0, &text, "Pe\xC3\xB1" "a", Vocabulary::ES_MX_2);
  EXPECT_EQ(text, "Pe\xC3\xB1" "a");  // mode 1 hands the value back
}

}  // namespace

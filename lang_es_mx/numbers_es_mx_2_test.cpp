// Whole numbers and numerals in the extended vocabulary. The large comparison with independent
// spellers is in tests/speller/; these rows pin each rule of the reading to its prompt names.
#include "lang_es_mx/numbers_es_mx_2.h"

#include <gtest/gtest.h>

#include <string>

#include "lang_es_mx/test_util.h"
#include "langpack/var_types.h"

using es_mx_test::FormsCase;

namespace {

std::string say(uint32_t value, bool numeral, NumberForm form) {
  return es_mx_test::say_number(value, numeral, form, Vocabulary::ES_MX_2);
}

const FormsCase CARDINAL_CASES[] = {
    {0, "M0", "M0", "M0"},
    {1, "F1", "M1", "T1"},
    // cien alone, ciento before more digits, in every group.
    {100, "M100", "M100", "M100"},
    {115, "M100_ciento M15", "M100_ciento M15", "M100_ciento M15"},
    {101, "M100_ciento F1", "M100_ciento M1", "M100_ciento T1"},
    {100000, "M100 M1000", "M100 M1000", "M100 M1000"},
    {101000, "M100_ciento F1 M1000", "M100_ciento M1 M1000", "M100_ciento M1 M1000"},
    // Feminine hundreds below a million in form F only.
    {200, "F200_cardinal", "M200", "M200"},
    {951, "F900_cardinal M50 and F1", "M900 M50 and M1", "M900 M50 and T1"},
    {200000, "F200_cardinal M1000", "M200 M1000", "M200 M1000"},
    {321321, "F300_cardinal F21 M1000 F300_cardinal F21", "M300 M21 M1000 M300 M21",
     "M300 M21 M1000 M300 T21"},
    // veintiun / un before mil in form T; una / veintiuna in form F.
    {21000, "F21 M1000", "M21 M1000", "M21 M1000"},
    {31000, "M30 and F1 M1000", "M30 and M1 M1000", "M30 and M1 M1000"},
    {1001, "M1000 F1", "M1000 M1", "M1000 T1"},
    // Millions: masculine and un / veintiun in every form.
    {1000000, "M1 M1,000,000", "M1 M1,000,000", "M1 M1,000,000"},
    {21000000, "M21 M1,000,000_plural", "M21 M1,000,000_plural", "M21 M1,000,000_plural"},
    {200000000, "M200 M1,000,000_plural", "M200 M1,000,000_plural", "M200 M1,000,000_plural"},
    {1200000, "M1 M1,000,000 F200_cardinal M1000", "M1 M1,000,000 M200 M1000",
     "M1 M1,000,000 M200 M1000"},
    // mil millones without un, and the billions joined to the millions group.
    {1000000000, "M1,000,000,000", "M1,000,000,000", "M1,000,000,000"},
    {2000000000, "M2 M1,000,000,000_plural", "M2 M1,000,000,000_plural",
     "M2 M1,000,000,000_plural"},
    {1001000000, "M1000 M1 M1,000,000_plural", "M1000 M1 M1,000,000_plural",
     "M1000 M1 M1,000,000_plural"},
    {1000000001, "M1,000,000,000 F1", "M1,000,000,000 M1", "M1,000,000,000 T1"},
    {2147483647,
     "M2 M1000 M100_ciento M40 and M7 M1,000,000_plural F400_cardinal M80 and M3 M1000 "
     "F600_cardinal M40 and M7",
     "M2 M1000 M100_ciento M40 and M7 M1,000,000_plural M400 M80 and M3 M1000 M600 M40 and M7",
     "M2 M1000 M100_ciento M40 and M7 M1,000,000_plural M400 M80 and M3 M1000 M600 M40 and M7"},
    {4294967295u,
     "M4 M1000 M200 M90 and M4 M1,000,000_plural F900_cardinal M60 and M7 M1000 F200_cardinal "
     "M90 and M5",
     "M4 M1000 M200 M90 and M4 M1,000,000_plural M900 M60 and M7 M1000 M200 M90 and M5",
     "M4 M1000 M200 M90 and M4 M1,000,000_plural M900 M60 and M7 M1000 M200 M90 and M5"},
};

TEST(NumbersEsMx2, Cardinals) {
  es_mx_test::expect_cardinals(CARDINAL_CASES, Vocabulary::ES_MX_2);
}

TEST(NumbersEsMx2, NumeralsTakeOrdinalHundredsOfTheirGender) {
  const struct {
    uint32_t value;
    const char* f;
    const char* m;
  } cases[] = {
      {1, "F1_numeral", "M1_numeral"},
      {100, "F100", "M100_numeral"},
      {101, "F100 F1_numeral", "M100_numeral M1_numeral"},
      {345, "F300 F45_numeral", "M300_numeral M45_numeral"},
      // From a thousand on: milesimo and millonesimo after a cardinal, masculine count
      // (dosmilesima, veintiunmilesimo), the last group its own ordinal.
      {1000, "F1000_numeral", "M1000_numeral"},
      {1001, "F1000_numeral F1_numeral", "M1000_numeral M1_numeral"},
      {2005, "M2 F1000_numeral F5_numeral", "M2 M1000_numeral M5_numeral"},
      {2200, "M2 F1000_numeral F200", "M2 M1000_numeral M200_numeral"},
      {21000, "M21 F1000_numeral", "M21 M1000_numeral"},
      {200105, "M200 F1000_numeral F100 F5_numeral", "M200 M1000_numeral M100_numeral M5_numeral"},
      {1000000, "F1,000,000_numeral", "M1,000,000_numeral"},
      {2001000, "M2 F1,000,000_numeral F1000_numeral", "M2 M1,000,000_numeral M1000_numeral"},
      {1000000000, "M1000 F1,000,000_numeral", "M1000 M1,000,000_numeral"},
      {2147483647,
       "M2 M1000 M100_ciento M40 and M7 F1,000,000_numeral M400 M80 and M3 F1000_numeral F600 "
       "F47_numeral",
       "M2 M1000 M100_ciento M40 and M7 M1,000,000_numeral M400 M80 and M3 M1000_numeral "
       "M600_numeral M47_numeral"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(say(c.value, true, NumberForm::F)), prompt_text_names(c.f));
    EXPECT_EQ(prompt_text_names(say(c.value, true, NumberForm::M)), prompt_text_names(c.m));
  }
}

// The composer's entry and the signed reading carry the vocabulary; the base one is unchanged.
TEST(NumbersEsMx2, EntriesCarryTheVocabulary) {
  std::string text;
  tts_say_es_number(0, &text, "-115", VAR_NUMBER_ES_M, Vocabulary::ES_MX_2);
  EXPECT_EQ(prompt_text_names(text), prompt_text_names("minus M100_ciento M15"));
  tts_say_es_number(0, &text, "200", VAR_NUMBER_ES_F, Vocabulary::ES_MX_2);
  EXPECT_EQ(prompt_text_names(text), prompt_text_names("F200_cardinal"));
  tts_say_es_number(0, &text, "101", VAR_NUMERAL_ES_M, Vocabulary::ES_MX_2);
  EXPECT_EQ(prompt_text_names(text), prompt_text_names("M100_numeral M1_numeral"));
  tts_say_es_number(1, &text, "200", VAR_NUMBER_ES_F, Vocabulary::ES_MX_2);
  EXPECT_EQ(text, "200");
  tts_say_es_number(0, &text, "200", VAR_NUMBER_ES_F);
  EXPECT_EQ(prompt_text_names(text), prompt_text_names("M200"));
}

// The number types in the extended vocabulary: "de" after whole millions before a noun (forms F
// and M), numbers up to 999 999 999 999, and no reading for a numeral that names no place.
TEST(NumbersEsMx2, NumberTypesInTheExtendedVocabulary) {
  const struct {
    const char* value;
    int32_t type;
    const char* names;
  } cases[] = {
      {"1000000", VAR_NUMBER_ES_F, "M1 M1,000,000 de"},
      {"2000000", VAR_NUMBER_ES_M, "M2 M1,000,000_plural de"},
      {"3000000000", VAR_NUMBER_ES_M, "M3 M1,000,000,000_plural de"},
      {"1000000", VAR_NUMBER_ES_T, "M1 M1,000,000"},
      {"1200000", VAR_NUMBER_ES_F, "M1 M1,000,000 F200_cardinal M1000"},
      {"1000000", VAR_NUMERAL_ES_M, "M1,000,000_numeral"},
      {"4294967296", VAR_NUMBER_ES_T,
       "M4 M1000 M200 M90 and M4 M1,000,000_plural M900 M60 and M7 M1000 M200 M90 and M6"},
      {"-21000000000", VAR_NUMBER_ES_M, "minus M21 M1,000,000,000_plural de"},
      {"999999999999", VAR_NUMBER_ES_T,
       "M900 M90 and M9 M1000 M900 M90 and M9 M1,000,000_plural M900 M90 and M9 M1000 M900 M90 "
       "and M9"},
      {"1000000000000", VAR_NUMBER_ES_T, "T1 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0"},
      {"+3", VAR_NUMERAL_ES_F, "F3_numeral"},
      {"0", VAR_NUMERAL_ES_F, ""},
      {"-3", VAR_NUMERAL_ES_M, ""},
      {"0", VAR_NUMBER_ES_M, "M0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text = "stale";
    tts_say_es_number(0, &text, c.value, c.type, Vocabulary::ES_MX_2);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
  }
  // Mode 1 gives no text for a numeral that names no place either.
  std::string text = "stale";
  tts_say_es_number(1, &text, "0", VAR_NUMERAL_ES_M, Vocabulary::ES_MX_2);
  EXPECT_EQ(text, "");
  tts_say_es_number(1, &text, "7", VAR_NUMERAL_ES_M, Vocabulary::ES_MX_2);
  EXPECT_EQ(text, "7");
}

}  // namespace

// Cardinals, ordinals, signed texts, years and the number types, row by row.
#include "lang_en_us/numbers.h"

#include <gtest/gtest.h>

#include "engine/language_support.h"
#include "langpack/var_types.h"


namespace {

std::string number(uint32_t v, bool ordinal) {
  std::string t;
  en_us::say_number(&t, v, ordinal);
  return t;
}

TEST(EnUsNumbers, CardinalsAndOrdinals) {
  struct Case {
    uint32_t value;
    const char* cardinal;
    const char* ordinal;
  } cases[] = {
      {0, "n0", "n0"},
      {1, "n1", "h1"},
      {12, "n12", "h12"},
      {19, "n19", "h19"},
      {20, "n20", "h20"},
      {21, "n20 n1", "n20 h1"},
      {40, "n40", "h40"},
      {99, "n90 n9", "n90 h9"},
      {100, "n1 hundred", "n1 h_hundred"},
      {101, "n1 hundred n1", "n1 hundred h1"},
      {123, "n1 hundred n20 n3", "n1 hundred n20 h3"},
      {1000, "n1 thousand", "n1 h_thousand"},
      {1001, "n1 thousand n1", "n1 thousand h1"},
      {2005, "n2 thousand n5", "n2 thousand h5"},
      {21000, "n20 n1 thousand", "n20 n1 h_thousand"},
      {100000, "n1 hundred thousand", "n1 hundred h_thousand"},
      {1000000, "n1 million", "n1 h_million"},
      {1001000, "n1 million n1 thousand", "n1 million n1 h_thousand"},
      {1000000000, "n1 billion", "n1 h_billion"},
      {4294967295u,
       "n4 billion n2 hundred n90 n4 million n9 hundred n60 n7 thousand n2 hundred n90 n5",
       "n4 billion n2 hundred n90 n4 million n9 hundred n60 n7 thousand n2 hundred n90 h5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(number(c.value, false)), prompt_text_names(c.cardinal));
    EXPECT_EQ(prompt_text_names(number(c.value, true)), prompt_text_names(c.ordinal));
  }
}

TEST(EnUsNumbers, SignedTexts) {
  struct Case {
    const char* text;
    const char* spoken;
  } cases[] = {
      {"+5", "plus n5"},          {"-21", "minus n20 n1"}, {"-0", "minus n0"},
      {"007", "n7"},              {"12abc", "n12"},        {" -5", "n5"},
      {"abc", "n0"},              {"-2147483648", "minus n2 billion n1 hundred n40 n7 million "
                                                  "n4 hundred n80 n3 thousand n6 hundred n40 n8"},
      {"12345678901", "n12 billion n3 hundred n40 n5 million n6 hundred n70 n8 thousand n9 hundred n1"},
      {"999999999999", "n9 hundred n90 n9 billion n9 hundred n90 n9 million n9 hundred n90 n9 "
                       "thousand n9 hundred n90 n9"},
      {"1000000000000", "n1 n0 n0 n0 n0 n0 n0 n0 n0 n0 n0 n0 n0"},  // beyond billions: digit by digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = "stale";
    en_us::say_signed_number(&t, c.text, false);
    EXPECT_EQ(prompt_text_names(t), prompt_text_names(c.spoken));
  }
  for (const char* blank : {"", " ", "   "}) {
    std::string t = "stale";
    en_us::say_signed_number(&t, blank, false);
    EXPECT_EQ(t, blank);
  }
}

TEST(EnUsNumbers, Years) {
  struct Case {
    uint32_t year;
    const char* spoken;
  } cases[] = {
      {2026, "n20 n20 n6"},     {1999, "n19 n90 n9"},   {1905, "n19 oh n5"},
      {1900, "n19 hundred"},    {2000, "n2 thousand"},  {2005, "n2 thousand n5"},
      {2010, "n20 n10"},        {2100, "n20 n1 hundred"}, {1000, "n10 hundred"},
      {4, "n4"},                {999, "n9 hundred n90 n9"}, {10000, "n10 thousand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    std::string t;
    en_us::say_year(&t, c.year);
    EXPECT_EQ(prompt_text_names(t), prompt_text_names(c.spoken));
  }
}

TEST(EnUsNumbers, NumberTypes) {
  struct Case {
    int32_t mode;
    int32_t type;
    const char* value;
    const char* spoken;
  } cases[] = {
      {0, VAR_NUMBER_ES_F, "21", "n20 n1"},  {0, VAR_NUMBER_ES_M, "3", "n3"},
      {0, VAR_NUMBER_ES_T, "-1", "minus n1"}, {0, VAR_NUMERAL_ES_F, "3", "h3"},
      {0, VAR_NUMERAL_ES_M, "21", "n20 h1"}, {2, VAR_NUMERAL_ES_M, "100", "n1 h_hundred"},
      {1, VAR_NUMERAL_ES_F, "3", "3"},       {0, 106, "3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string t = "stale";
    en_us::say_number_type(c.mode, &t, c.value, c.type, 0);
    EXPECT_EQ(prompt_text_names(t), prompt_text_names(c.spoken));
  }
  for (int32_t type : {0, VAR_MONEY, 100, 106}) EXPECT_EQ(en_us::number_type(type), 0);
  for (int32_t type = VAR_NUMBER_ES_F; type <= VAR_NUMERAL_ES_M; ++type) {
    EXPECT_EQ(en_us::number_type(type), type);
  }
  EXPECT_EQ(en_us::grammatical_number(1), 1);
  for (int32_t n : {0, -1, 2, 21}) EXPECT_EQ(en_us::grammatical_number(n), 2);
}

}  // namespace

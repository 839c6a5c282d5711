// Decimal numbers and money, row by row, in the home currency and in the locales.
#include "lang_en_us/money.h"

#include <gtest/gtest.h>

#include "engine/language_support.h"


namespace {

TEST(EnUsMoney, Decimals) {
  struct Case {
    const char* value;
    const char* spoken;
  } cases[] = {
      {"3.5", "n3 point n5"},        {"3.14", "n3 point n1 n4"},   {"3.05", "n3 point n0 n5"},
      {"3.0", "n3 point n0"},        {"3.", "n3 point n0"},        {".5", "n0 point n5"},
      {"-2.25", "minus n2 point n2 n5"}, {"+1.1", "plus n1 point n1"}, {"12", "n12"},
      {"4.5", "n4 point n5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    for (int32_t mode : {0, 1}) {
      std::string t = "stale";
      en_us::say_decimal(mode, 0, &t, c.value, 0);
      EXPECT_EQ(prompt_text_names(t), prompt_text_names(c.spoken));
    }
  }
  std::string t = "stale";
  en_us::say_decimal(0, 0, &t, " ", 0);
  EXPECT_EQ(t, " ");
}

TEST(EnUsMoney, Amounts) {
  // Values as the composer hands them: with a point, six decimals.
  struct Case {
    const char* value;
    int32_t variant;
    const char* lsn;
    const char* spoken;
  } cases[] = {
      {"1", 0, "en-us", "n1 cur1S"},
      {"12", 0, "en-us", "n12 cur1P"},
      {"0", 0, "en-us", "n0 cur1P"},
      {"12.500000", 0, "en-us", "n12 cur1P and n50 cur2P"},
      {"12.010000", 0, "en-us", "n12 cur1P and n1 cur2S"},
      {"1.000000", 0, "en-us", "n1 cur1S"},
      {"0.500000", 0, "en-us", "n50 cur2P"},
      {"0.000000", 0, "en-us", "n0 cur1P"},
      {"0.990000", 0, "en-us", "n90 n9 cur2P"},
      {"9.999000", 0, "en-us", "n10 cur1P"},
      {"0.125000", 0, "en-us", "n13 cur2P"},
      {"2.675000", 0, "en-us", "n2 cur1P and n60 n8 cur2P"},  // the written digits, not binary
      {"0.004999", 0, "en-us", "n0 cur1P"},
      {"12.5", 0, "en-us", "n12 cur1P and n50 cur2P"},
      {"99.995000", 0, "en-us", "n1 hundred cur1P"},
      {"-5", 0, "en-us", "minus n5 cur1P"},
      {"-0.500000", 0, "en-us", "minus n50 cur2P"},
      {"-0.001000", 0, "en-us", "n0 cur1P"},
      {"+5", 0, "en-us", "n5 cur1P"},
      {"1000000", 0, "en-us", "n1 million cur1P"},
      {"5", 0, "en-uk", "n5 cur1P"},
      {"1", 1, "en-us", "n1 cur1S"},
      {"1.010000", 1, "en-uk", "n1 cur1S_en-uk and n1 cur2S_en-uk"},
      {"2.500000", 1, "en-uk", "n2 cur1P_en-uk and n50 cur2P_en-uk"},
      {"2.500000", 1, "es-mx", "n2 cur1P_es-mx and n50 cur2P_es-mx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.lsn);
    std::string t = "stale";
    en_us::say_money(0, c.variant, &t, c.value, c.lsn, 0);
    EXPECT_EQ(prompt_text_names(t), prompt_text_names(c.spoken));
  }
}

}  // namespace

// Decimal numbers, money with its rounding to hundredths, and the locale reading.
#include "lang_es_mx/money.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/language_support.h"
#include "lang_es_mx/words.h"

namespace {

struct DecimalCase {
  const char* value;
  const char* names;
};

const DecimalCase DECIMAL_CASES[] = {
    {"3.5", "M3 point M5"},
    {"3.50", "M3 point M50"},
    {"3.05", "M3 point M0 M5"},
    {"3.005", "M3 point M0 M0 M5"},
    {"3.0", "M3 point M0"},
    {"0.05", "M0 point M0 M5"},
    {".5", "M0 point M5"},
    {"-2.25", "minus M2 point M25"},
    {"+1.1", "plus T1 point T1"},
    {"21.21", "T21 point T21"},
    {"3.14159", "M3 point M14 M1000 M100 M50 and M9"},
    {"12", "M12"},
    // Edge cases: a fraction of zeros, a point with nothing after it, the sign only first.
    {"3.00", "M3 point M0"},
    {"3.", "M3 point M0"},
    {".", "M0 point M0"},
    {"-.5", "minus M0 point M5"},
    {" -1.5", "T1 point M5"},
    {"1.000001", "T1 point M0 M0 M0 M0 M0 T1"},
    // A fraction beyond the unsigned 32-bit range is read digit by digit.
    {"0.12345678901", "M0 point T1 M2 M3 M4 M5 M6 M7 M8 M9 M0 T1"},
};

TEST(MoneyTest, DecimalNumbers) {
  for (const DecimalCase& c : DECIMAL_CASES) {
    SCOPED_TRACE(c.value);
    // Both readings stay in form T whatever the variant and the mode.
    for (int32_t variant : {0, 1, 2}) {
      std::string text = "stale";
      tts_say_decimal(variant == 2 ? 1 : 0, variant, &text, c.value);
      EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
    }
  }
}

TEST(MoneyTest, BlankValuesAreHandedBackUnchanged) {
  std::string text = "stale";
  tts_say_decimal(0, 0, &text, "  ");
  EXPECT_EQ(text, "  ");
  tts_say_money(0, 0, &text, "", "es-mx");
  EXPECT_EQ(text, "");
}

struct MoneyCase {
  const char* value;
  int32_t variant;
  const char* system;
  const char* names;
};

const MoneyCase MONEY_CASES[] = {
    {"1", 0, "es-mx", "M1 cur1S"},
    {"12", 0, "es-mx", "M12 cur1P"},
    {"0", 0, "es-mx", "M0 cur1P"},
    {"12.5", 0, "es-mx", "M12 cur1P M50 cur2P"},
    {"12.01", 0, "es-mx", "M12 cur1P M1 cur2S"},
    {"1.00", 0, "es-mx", "M1 cur1S M0 cur2P"},
    {"0.99", 0, "es-mx", "M0 cur1P M90 and M9 cur2P"},
    {"21.21", 0, "es-mx", "M21 cur1P M21 cur2P"},
    {"-5", 0, "es-mx", "negative_balance M5 cur1P"},
    {"-1.5", 0, "es-mx", "negative_balance M1 cur1S M50 cur2P"},
    {"1", 1, "es-mx", "M1 cur1S"},
    {"5", 0, "en-uk", "M5 cur1P"},
    {"1.01", 1, "en-uk", "F1 cur1S_en-uk M1 cur2S_en-uk"},
    {"1.01", 1, "ru-ru", "M1 cur1S_ru-ru F1 cur2S_ru-ru"},
    {"2.50", 1, "no-no", "M2 cur1P_no-no M50 cur2P_no-no"},
    {"1000000", 0, "es-mx", "M1 M1,000,000 cur1P"},
    // The amounts as the composer hands them over, with six decimals.
    {"12.500000", 0, "es-mx", "M12 cur1P M50 cur2P"},
    {"21.210000", 1, "no-no", "F21 cur1P_no-no M21 cur2P_no-no"},
    // Rounding: 17 significant digits first, then half away from zero.
    {"9.999", 0, "es-mx", "M10 cur1P M0 cur2P"},
    {"0.125", 0, "es-mx", "M0 cur1P M13 cur2P"},
    {"2.675", 0, "es-mx", "M2 cur1P M60 and M7 cur2P"},
    {"0.995", 0, "es-mx", "M1 cur1S M0 cur2P"},
    {"0.125000", 0, "es-mx", "M0 cur1P M13 cur2P"},
    {"2.675000", 0, "es-mx", "M2 cur1P M60 and M7 cur2P"},
    {"-0.125", 0, "es-mx", "negative_balance M0 cur1P M13 cur2P"},
    {"0.004", 0, "es-mx", "M0 cur1P M0 cur2P"},
    {"0.005", 0, "es-mx", "M0 cur1P M1 cur2S"},
    {"999.995", 0, "es-mx", "M1000 cur1P M0 cur2P"},
    {"4294967295.994", 0, "es-mx",
     "M4 M1,000,000,000_plural M200 M90 and M4 M1,000,000_plural M900 M60 and M7 M1000 M200 "
     "M90 and M5 cur1P M90 and M9 cur2P"},
    // Edge cases: a negative amount rounding to 0, "+", no digits, other locales.
    {"-0.5", 0, "es-mx", "negative_balance M0 cur1P M50 cur2P"},
    {"-0.001", 0, "es-mx", "negative_balance M0 cur1P M0 cur2P"},
    {"+5", 0, "es-mx", "M5 cur1P"},
    {"+5.5", 0, "es-mx", "M5 cur1P M50 cur2P"},
    {"abc", 0, "es-mx", "M0 cur1P"},
    {".", 0, "es-mx", "M0 cur1P M0 cur2P"},
    {"12.", 0, "es-mx", "M12 cur1P M0 cur2P"},
    {"1.01", 0, "ru-ru", "M1 cur1S M1 cur2S"},
    {"1.01", 2, "en-uk", "M1 cur1S M1 cur2S"},
    {"1.01", 1, "fr-fr", "M1 cur1S_fr-fr M1 cur2S_fr-fr"},
    {"21.01", 1, "en-uk", "F21 cur1P_en-uk M1 cur2S_en-uk"},
    {"1.21", 1, "ru-ru", "M1 cur1S_ru-ru F21 cur2P_ru-ru"},
    {"1.01", 1, "EN-UK", "M1 cur1S_EN-UK M1 cur2S_EN-UK"},  // names compare exactly
    // Any name but "es-mx" is appended as written, even one no recording can be named after
    // (the prompt loader refuses a path, and a blank cuts the name in two): the run reports a
    // missing recording, as for any other name.
    {"1.01", 1, "../x", "M1 cur1S_../x M1 cur2S_../x"},
    {"1.01", 1, "x.y", "M1 cur1S_x.y M1 cur2S_x.y"},
    {"1.01", 1, "en uk", "M1 cur1S_en uk M1 cur2S_en uk"},
    {"1.01", 1, "", "M1 cur1S_ M1 cur2S_"},
};

// Each amount's names in modes 0 and 1 (the mode changes nothing).
void expect_amounts(std::span<const MoneyCase> cases, Vocabulary vocabulary) {
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + std::to_string(c.variant) + " " + c.system);
    for (int32_t mode : {0, 1}) {
      std::string text = "stale";
      tts_say_money(mode, c.variant, &text, c.value, c.system, vocabulary);
      EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
    }
  }
}

TEST(MoneyTest, Amounts) { expect_amounts(MONEY_CASES, Vocabulary::BASE); }

TEST(MoneyTest, AmountsBeyondTheNumberRange) {
  struct Case {
    const char* value;
    const char* names;
  };
  const Case cases[] = {
      // Beyond 4294967295 the units are read digit by digit.
      {"4294967296", "M4 M2 M9 M4 M9 M6 M7 M2 M9 M6 cur1P"},
      {"4294967296.5", "M4 M2 M9 M4 M9 M6 M7 M2 M9 M6 cur1P M50 cur2P"},
      // 1e25 expanded to 17 significant digits.
      {"10000000000000000000000000.00",
       "T1 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 T1 M0 M0 M0 M0 M0 M0 M0 M0 M0 cur1P M0 "
       "cur2P"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text;
    tts_say_money(0, 0, &text, c.value, "es-mx");
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
  }
  // Beyond the range of a double the digits are kept as written, the cents cut to two.
  std::string huge = std::string(400, '9') + ".129";
  std::string text;
  tts_say_money(0, 0, &text, huge, "es-mx");
  const auto names = prompt_text_names(text);
  ASSERT_EQ(names.size(), 400u + 3);
  EXPECT_EQ(names[399], "M9");
  EXPECT_EQ(names[400], "cur1P");
  EXPECT_EQ(names[401], "M12");
  EXPECT_EQ(names[402], "cur2P");
  // Far below a cent.
  tts_say_money(0, 0, &text, "0." + std::string(400, '0') + "1", "es-mx");
  EXPECT_EQ(prompt_text_names(text), prompt_text_names("M0 cur1P M0 cur2P"));
}

TEST(MoneyTest, LocaleTableRowByRow) {
  for (const es_mx::CurrencyLocale& row : es_mx::CURRENCY_LOCALE_TABLE) {
    SCOPED_TRACE(row.name);
    const std::string name = row.name;
    const std::string main_one = row.main_form == NumberForm::F ? "F1" : "M1";
    const std::string sub_one = row.sub_form == NumberForm::F ? "F1" : "M1";
    std::string text;
    tts_say_money(0, 1, &text, "1.01", name);
    EXPECT_EQ(prompt_text_names(text),
              prompt_text_names(main_one + " cur1S_" + name + " " + sub_one + " cur2S_" + name));
    text.clear();
    tts_say_currency_amount(&text, 1, true, true, name);
    tts_say_currency_amount(&text, 1, false, true, name);
    tts_say_currency_amount(&text, 1, true, false, name);
    tts_say_currency_amount(&text, 1, false, false, name);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(main_one + " " + sub_one + " M1 M1"));
  }
}

// The extended vocabulary: "con" before the cents, no zero part, "de" after whole millions,
// rounding by the written digits, amounts up to 999 999 999 999 as numbers, feminine hundreds of
// a feminine currency. The composer hands an amount with a point on with six decimals.
TEST(MoneyTest, AmountsInTheExtendedVocabulary) {
  const MoneyCase cases[] = {
      {"1250.500000", 0, "es-mx", "M1000 M200 M50 cur1P con M50 cur2P"},
      {"1.00", 0, "es-mx", "M1 cur1S"},
      {"0.500000", 0, "es-mx", "M50 cur2P"},
      {"0.010000", 0, "es-mx", "M1 cur2S"},
      {"0", 0, "es-mx", "M0 cur1P"},
      {"0.000000", 0, "es-mx", "M0 cur1P"},
      {"-5", 0, "es-mx", "negative_balance M5 cur1P"},
      {"-0.500000", 0, "es-mx", "negative_balance M50 cur2P"},
      {"-0.001000", 0, "es-mx", "M0 cur1P"},  // rounds to nothing: no negative word
      {"+5.500000", 0, "es-mx", "M5 cur1P con M50 cur2P"},
      // Half a cent rounds up by the written digits (the binary 2.675 lies below them).
      {"2.675000", 0, "es-mx", "M2 cur1P con M60 and M8 cur2P"},
      {"2.675", 0, "es-mx", "M2 cur1P con M60 and M8 cur2P"},
      {"0.125000", 0, "es-mx", "M13 cur2P"},
      {"9.999000", 0, "es-mx", "M10 cur1P"},
      {"1.004999", 0, "es-mx", "M1 cur1S"},
      // The six decimals of a large amount's binary value are not its written digits
      // (123456789012.665 comes as 123456789012.664993).
      {"123456789012.664993", 0, "es-mx",
       "M100_ciento M23 M1000 M400 M50 and M6 M1,000,000_plural M700 M80 and M9 M1000 M12 cur1P "
       "con M60 and M7 cur2P"},
      {"1000000", 0, "es-mx", "M1 M1,000,000 de cur1P"},
      {"2000000", 0, "es-mx", "M2 M1,000,000_plural de cur1P"},
      {"1000000000", 0, "es-mx", "M1,000,000,000 de cur1P"},
      {"3000000.500000", 0, "es-mx", "M3 M1,000,000_plural de cur1P con M50 cur2P"},
      {"1200000", 0, "es-mx", "M1 M1,000,000 M200 M1000 cur1P"},
      {"1000001", 0, "es-mx", "M1 M1,000,000 M1 cur1P"},
      {"115", 0, "es-mx", "M100_ciento M15 cur1P"},
      {"-1000000", 0, "es-mx", "negative_balance M1 M1,000,000 de cur1P"},
      // From 2^32 to the limit as a number, beyond it digit by digit.
      {"5000000000", 0, "es-mx", "M5 M1,000,000,000_plural de cur1P"},
      {"4294967296", 0, "es-mx",
       "M4 M1000 M200 M90 and M4 M1,000,000_plural M900 M60 and M7 M1000 M200 M90 and M6 cur1P"},
      {"999999999999.990000", 0, "es-mx",
       "M900 M90 and M9 M1000 M900 M90 and M9 M1,000,000_plural M900 M90 and M9 M1000 M900 M90 "
       "and M9 cur1P con M90 and M9 cur2P"},
      {"1000000000000", 0, "es-mx", "T1 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 cur1P"},
      {"12345678901234567.500000", 0, "es-mx",
       "T1 M2 M3 M4 M5 M6 M7 M8 M9 M0 T1 M2 M3 M4 M5 M6 M7 cur1P con M50 cur2P"},
      // Pounds are feminine; pence masculine.
      {"1.010000", 1, "en-uk", "F1 cur1S_en-uk con M1 cur2S_en-uk"},
      {"200.010000", 1, "en-uk", "F200_cardinal cur1P_en-uk con M1 cur2S_en-uk"},
      {"1.210000", 1, "en-uk", "F1 cur1S_en-uk con M21 cur2P_en-uk"},
      {"0.010000", 1, "en-uk", "M1 cur2S_en-uk"},
      {"1000000", 1, "en-uk", "M1 M1,000,000 de cur1P_en-uk"},
      {"201.210000", 1, "ru-ru", "M200 M1 cur1P_ru-ru con F21 cur2P_ru-ru"},
  };
  expect_amounts(cases, Vocabulary::ES_MX_2);
}

// The extended vocabulary reads a fraction of more than three digits digit by digit, and the
// whole part as a number up to 999 999 999 999.
TEST(MoneyTest, DecimalsInTheExtendedVocabulary) {
  const DecimalCase cases[] = {
      {"3.5", "M3 point M5"},
      {"3.05", "M3 point M0 M5"},
      {"115.200", "M100_ciento M15 point M200"},
      {"3.14159", "M3 point T1 M4 T1 M5 M9"},
      {"3.0005", "M3 point M0 M0 M0 M5"},
      {"2147483647.2147483647",
       "M2 M1000 M100_ciento M40 and M7 M1,000,000_plural M400 M80 and M3 M1000 M600 M40 and M7 "
       "point M2 T1 M4 M7 M4 M8 M3 M6 M4 M7"},
      {"5000000000.5", "M5 M1,000,000,000_plural point M5"},
      {"1000000000000.5", "T1 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0 point M5"},
      {"3.", "M3"},
      {".5", "M0 point M5"},
      {"-2.25", "minus M2 point M25"},
  };
  for (const DecimalCase& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text = "stale";
    tts_say_decimal(0, 0, &text, c.value, Vocabulary::ES_MX_2);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
  }
}

}  // namespace

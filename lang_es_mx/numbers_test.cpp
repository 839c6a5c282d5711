// Cardinal numbers, numerals, signed number texts and the Spanish number types.
#include "lang_es_mx/numbers.h"

#include <gtest/gtest.h>

#include <string>

#include "lang_es_mx/test_util.h"
#include "lang_es_mx/words.h"
#include "langpack/var_types.h"

using es_mx_test::FormsCase;

namespace {

// Pins Vocabulary::BASE, so the tables below show the older reading, such as 115 as "M100 M15",
// where the extended one has "M100_ciento M15".
std::string say(uint32_t value, bool numeral, NumberForm form) {
  return es_mx_test::say_number(value, numeral, form, Vocabulary::BASE);
}

// The text starts as "stale" because tts_say_signed_number must replace what it is given; if it
// appended, that word would stay in the result and every row would fail. No vocabulary is passed,
// so the default, BASE, is tested too.
std::string say_signed(const std::string& value, bool numeral, NumberForm form) {
  std::string text = "stale";
  tts_say_signed_number(&text, value, numeral, form);
  return text;
}

// The groups of 2147483647 are 2, 147, 483 and 647. None ends in 1 or 21, the only endings that
// change with the form, so one string serves all three columns of the row.
constexpr const char* MAX_SIGNED_NAMES =
    "M2 M1,000,000,000_plural M100 M40 and M7 M1,000,000_plural M400 M80 and M3 M1000 M600 "
    "M40 and M7";

// The names stand in the order F, M, T. In this vocabulary the form's own 1 or 21 is used in every
// group, even before a scale word: 21000 is "F21 M1000" and 1000000 is "F1 M1,000,000" in form F.
// The hundreds stay M in all forms. A thousands group of exactly 1 has no count before it, so
// 1001000 ends in a bare M1000, while one million and one billion keep theirs.
const FormsCase CARDINAL_CASES[] = {
    {0, "M0", "M0", "M0"},
    {1, "F1", "M1", "T1"},
    {21, "F21", "M21", "T21"},
    {31, "M30 and F1", "M30 and M1", "M30 and T1"},
    {115, "M100 M15", "M100 M15", "M100 M15"},
    {1001, "M1000 F1", "M1000 M1", "M1000 T1"},
    {2000, "M2 M1000", "M2 M1000", "M2 M1000"},
    {21000, "F21 M1000", "M21 M1000", "T21 M1000"},
    {1000000, "F1 M1,000,000", "M1 M1,000,000", "T1 M1,000,000"},
    {1001000, "F1 M1,000,000 M1000", "M1 M1,000,000 M1000", "T1 M1,000,000 M1000"},
    {2001000, "M2 M1,000,000_plural M1000", "M2 M1,000,000_plural M1000",
     "M2 M1,000,000_plural M1000"},
    {1000000000, "F1 M1,000,000,000", "M1 M1,000,000,000", "T1 M1,000,000,000"},
    {2147483647, MAX_SIGNED_NAMES, MAX_SIGNED_NAMES, MAX_SIGNED_NAMES},
    // Edge cases: the thousand word alone, the tens with "and", 29 as one word, 100 alone.
    {1000, "M1000", "M1000", "M1000"},
    {29, "M29", "M29", "M29"},
    {30, "M30", "M30", "M30"},
    {91, "M90 and F1", "M90 and M1", "M90 and T1"},
    {100, "M100", "M100", "M100"},
    {121, "M100 F21", "M100 M21", "M100 T21"},
    {999, "M900 M90 and M9", "M900 M90 and M9", "M900 M90 and M9"},
    {4294967295u,
     "M4 M1,000,000,000_plural M200 M90 and M4 M1,000,000_plural M900 M60 and M7 M1000 M200 "
     "M90 and M5",
     "M4 M1,000,000,000_plural M200 M90 and M4 M1,000,000_plural M900 M60 and M7 M1000 M200 "
     "M90 and M5",
     "M4 M1,000,000,000_plural M200 M90 and M4 M1,000,000_plural M900 M60 and M7 M1000 M200 "
     "M90 and M5"},
};

TEST(NumbersTest, CardinalsInEveryForm) {
  es_mx_test::expect_cardinals(CARDINAL_CASES, Vocabulary::BASE);
}

// Starts at 31 because 21 is a single prompt (T21), while from 31 to 91 the tens, "and" and the
// form's 1 are three prompts.
TEST(NumbersTest, TensFromThirtyEndInTheFormsOne) {
  for (uint32_t tens = 30; tens <= 90; tens += 10) {
    SCOPED_TRACE(tens);
    EXPECT_EQ(prompt_text_names(say(tens + 1, false, NumberForm::T)),
              prompt_text_names("M" + std::to_string(tens) + " and T1"));
  }
}

// Holds one form per row, unlike the cardinal table, so a value can be listed only for the forms
// that matter.
struct NumeralCase {
  uint32_t value;
  NumberForm form;
  const char* names;
};

// A last group of 0 leaves nothing to make ordinal, so 2000 stays the cardinal "M2 M1000".
// Otherwise the last group splits at the hundreds: 345 in form F is F300 and then F45_numeral, a
// single prompt for the whole 45 without "and". Forms M and T take the cardinal M hundreds here.
// Zero reads as M0 in each form.
const NumeralCase NUMERAL_CASES[] = {
    {3, NumberForm::F, "F3_numeral"},
    {101, NumberForm::F, "F100 F1_numeral"},
    {101, NumberForm::M, "M100 M1_numeral"},
    {345, NumberForm::F, "F300 F45_numeral"},
    {100, NumberForm::F, "F100"},
    {2005, NumberForm::M, "M2 M1000 M5_numeral"},
    {21000, NumberForm::F, "F21 M1000"},
    {1000, NumberForm::F, "M1000"},
    {1000, NumberForm::M, "M1000"},
    {2000, NumberForm::F, "M2 M1000"},
    {0, NumberForm::F, "M0"},
    {0, NumberForm::M, "M0"},
    {0, NumberForm::T, "M0"},
    {1, NumberForm::T, "T1_numeral"},
    {99, NumberForm::M, "M99_numeral"},
    {345, NumberForm::T, "M300 T45_numeral"},
    // Only the last group is a numeral; the thousands before it stay cardinal in form F.
    {21021, NumberForm::F, "F21 M1000 F21_numeral"},
};

TEST(NumbersTest, Numerals) {
  for (const NumeralCase& c : NUMERAL_CASES) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(say(c.value, true, c.form)), prompt_text_names(c.names));
  }
}

// Both functions add to the end, and the second call continues the text left by the first. This is
// the opposite of tts_say_signed_number, which replaces its text.
TEST(NumbersTest, AppendsToTheTextItIsGiven) {
  std::string text = "before";
  tts_say_number(&text, 31, false, NumberForm::M);
  EXPECT_EQ(prompt_text_names(text), prompt_text_names("before M30 and M1"));
  tts_say_hundreds(&text, 200, false, NumberForm::M);
  EXPECT_EQ(prompt_text_names(text), prompt_text_names("before M30 and M1 M200"));
}

// A silent zero group lets a caller read groups in turn without naming empty ones; the M0 for the
// whole number 0 has to come from tts_say_number. Both calls share one string, so a name from
// either the cardinal or the numeral path fails the test.
TEST(NumbersTest, HundredsGroupOfZeroSaysNothing) {
  std::string text;
  tts_say_hundreds(&text, 0, false, NumberForm::F);
  tts_say_hundreds(&text, 0, true, NumberForm::F);
  EXPECT_EQ(text, "");
}

struct SignedCase {
  const char* value;
  const char* names;
};

// After the sign the digits are read up to the first other character, so "12abc" is 12 and "abc"
// is 0. Leading zeros are dropped before the size is judged: "00004294967295x" still fits and is
// read as a number, while "0004294967296" is one too large and is read as ten digits. The sign
// word is kept in both readings, and a 1 read as a digit is T1.
const SignedCase SIGNED_CASES[] = {
    {"+5", "plus M5"},
    {"-21", "minus T21"},
    {"-0", "minus M0"},
    {"+0", "plus M0"},
    {"007", "M7"},
    {"12abc", "M12"},
    {" -5", "M5"},  // only the very first character gives a sign word
    {"abc", "M0"},
    {"-2147483648",
     "minus M2 M1,000,000,000_plural M100 M40 and M7 M1,000,000_plural M400 "
     "M80 and M3 M1000 M600 M40 and M8"},
    {"2147483648",
     "M2 M1,000,000,000_plural M100 M40 and M7 M1,000,000_plural M400 M80 and "
     "M3 M1000 M600 M40 and M8"},
    // The full unsigned range is read as a number ...
    {"4294967295",
     "M4 M1,000,000,000_plural M200 M90 and M4 M1,000,000_plural M900 M60 and "
     "M7 M1000 M200 M90 and M5"},
    {"-4294967295",
     "minus M4 M1,000,000,000_plural M200 M90 and M4 M1,000,000_plural M900 "
     "M60 and M7 M1000 M200 M90 and M5"},
    // ... and anything larger digit by digit, never as a wrapped or saturated value.
    {"4294967296", "M4 M2 M9 M4 M9 M6 M7 M2 M9 M6"},
    {"-10000000000", "minus T1 M0 M0 M0 M0 M0 M0 M0 M0 M0 M0"},
    {"0004294967296", "M4 M2 M9 M4 M9 M6 M7 M2 M9 M6"},
    {"00004294967295x",
     "M4 M1,000,000,000_plural M200 M90 and M4 M1,000,000_plural M900 M60 "
     "and M7 M1000 M200 M90 and M5"},
    {"123456789012345678901234567890",
     "T1 M2 M3 M4 M5 M6 M7 M8 M9 M0 T1 M2 M3 M4 M5 M6 M7 M8 "
     "M9 M0 T1 M2 M3 M4 M5 M6 M7 M8 M9 M0"},
};

TEST(NumbersTest, SignedTextsInFormT) {
  for (const SignedCase& c : SIGNED_CASES) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(say_signed(c.value, false, NumberForm::T)),
              prompt_text_names(c.names));
  }
}

// Compares the raw strings, not the prompt names, so that the three blanks themselves count.
// "Unchanged" refers to the value: it overwrites the "stale" that say_signed starts with.
TEST(NumbersTest, EmptyOrBlankTextIsHandedBackUnchanged) {
  EXPECT_EQ(say_signed("", false, NumberForm::T), "");
  EXPECT_EQ(say_signed("   ", false, NumberForm::T), "   ");
}

// Here value is a reference to the very string being written, so the function must take what it
// needs from value before it clears or changes *text.
TEST(NumbersTest, TextMayBeTheValueItself) {
  std::string text = "-21";
  tts_say_signed_number(&text, text, false, NumberForm::T);
  EXPECT_EQ(prompt_text_names(text), prompt_text_names("minus T21"));
}

struct EsTypeCase {
  int32_t type;
  const char* names;
};

// 121 shows both places where the types differ: the 21 follows the form, and the hundred becomes
// F100 only for the feminine numeral.
TEST(NumbersTest, SpanishNumberTypes) {
  const EsTypeCase cases[] = {
      {VAR_NUMBER_ES_F, "M100 F21"},          {VAR_NUMBER_ES_M, "M100 M21"},
      {VAR_NUMBER_ES_T, "M100 T21"},          {VAR_NUMERAL_ES_F, "F100 F21_numeral"},
      {VAR_NUMERAL_ES_M, "M100 M21_numeral"},
  };
  for (const EsTypeCase& c : cases) {
    SCOPED_TRACE(c.type);
    std::string text;
    tts_say_es_number(0, &text, "121", c.type);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
    // Mode 2 must read like mode 0. The text still holds the previous reading, so this call also
    // checks that it is replaced.
    tts_say_es_number(2, &text, "-121", c.type);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(std::string("minus ") + c.names));
    EXPECT_EQ(tts_is_es_number_type(c.type), c.type);
  }
}

TEST(NumbersTest, SpanishNumberTypesInModeOneKeepTheWord) {
  std::string text;
  tts_say_es_number(1, &text, "3", VAR_NUMERAL_ES_F);
  EXPECT_EQ(text, "3");
}

// 100 and 106 are the neighbours of the valid codes 101 to 105. For a foreign type the text must
// stay as it was, not be emptied.
TEST(NumbersTest, OtherTypesLeaveTheTextAlone) {
  for (int32_t type : {VAR_UNDEFINED, VAR_INTEGER, VAR_DIGITS, VAR_MONEY, 100, 106, -1}) {
    SCOPED_TRACE(type);
    std::string text = "kept";
    tts_say_es_number(0, &text, "5", type);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(tts_is_es_number_type(type), 0);
  }
}

// 21 and 101 count as plural although their names end in a one, and so does -1: only the exact
// value 1 is singular.
TEST(NumbersTest, GrammaticalNumber) {
  EXPECT_EQ(tts_grammatical_number(1), 1);
  for (int32_t count : {0, -1, 2, 21, 101, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(tts_grammatical_number(count), 2);
  }
}

// The numbered families are built at compile time; walk every row against its number.
TEST(NumbersTest, NumberedFamiliesRowByRow) {
  using namespace es_mx;
  for (size_t u = 0; u < CARDINAL_NAMES.size(); ++u) {
    EXPECT_EQ(CARDINAL_NAMES[u].view(), "M" + std::to_string(u));
  }
  // Row 0 holds FIRST_SPLIT_TENS times ten, so a lookup must subtract that constant from the tens
  // digit.
  for (size_t i = 0; i < TENS_NAMES.size(); ++i) {
    EXPECT_EQ(TENS_NAMES[i].view(), "M" + std::to_string((i + FIRST_SPLIT_TENS) * 10));
  }
  for (size_t h = 1; h <= 9; ++h) {
    EXPECT_EQ(HUNDREDS_M_NAMES[h - 1].view(), "M" + std::to_string(h * 100));
    EXPECT_EQ(HUNDREDS_F_NAMES[h - 1].view(), "F" + std::to_string(h * 100));
  }
  // The letters must stand in the order of ALL_FORMS, since f indexes both them and the name
  // tables.
  const char letters[] = {'F', 'M', 'T'};
  for (size_t f = 0; f < 3; ++f) {
    EXPECT_EQ(form_index(ALL_FORMS[f]), f);
    EXPECT_EQ(ONE_NAMES[f], std::string(1, letters[f]) + "1");
    EXPECT_EQ(TWENTY_ONE_NAMES[f], std::string(1, letters[f]) + "21");
    // Numeral rows start at 1, so r is found at r - 1 and there is no row for 0; a reader must
    // skip a remainder of 0 before the lookup.
    for (size_t r = 1; r <= NUMERAL_MAX; ++r) {
      EXPECT_EQ(NUMERAL_NAMES[f][r - 1].view(),
                std::string(1, letters[f]) + std::to_string(r) + "_numeral");
    }
  }
}

}  // namespace

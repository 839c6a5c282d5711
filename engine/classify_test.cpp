// The word classifier, days_in_month and what each slot type accepts.
#include "engine/classify.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/language_registry.h"
#include "langpack/var_types.h"

namespace {

TEST(ClassifyTest, ClassTable) {
  struct Case {
    std::string text;
    int32_t word_class;
  };
  const Case cases[] = {
      // integer: digits, the first may be a sign; the empty text and a lone sign pass
      {"12", VAR_INTEGER}, {"+7", VAR_INTEGER}, {"-0", VAR_INTEGER}, {"", VAR_INTEGER},
      {"+", VAR_INTEGER}, {"-", VAR_INTEGER}, {"007", VAR_INTEGER},
      // decimal number: at most one point
      {"1.5", VAR_FLOAT}, {".", VAR_FLOAT}, {"-.5", VAR_FLOAT}, {"+3.", VAR_FLOAT},
      {"1.2.3", VAR_SPELL}, {"1-2", VAR_WORD}, {"1+2", VAR_SPELL}, {"--1", VAR_WORD},
      // word: letters, digits, "-" and "_"
      {"abc_1", VAR_WORD}, {"5a", VAR_WORD}, {"a-b", VAR_WORD}, {"SALDO", VAR_WORD},
      {"a b", VAR_SPELL},
      // date: month/day/year, at most 10 characters
      {"12/25/2003", VAR_DATE}, {"25/12/2003", VAR_SPELL}, {"1/2/3/4", VAR_DATE},
      {"2/29/04", VAR_DATE}, {"2/29/1900", VAR_SPELL}, {"2/29/2000", VAR_DATE},
      {"2/29/2001", VAR_SPELL}, {"2/28/2001", VAR_DATE}, {"4/31/2001", VAR_SPELL},
      {"1/0/2001", VAR_SPELL}, {"0/1/2001", VAR_SPELL}, {"13/1/2001", VAR_SPELL},
      {"12/25/20031", VAR_SPELL}, {"1/2", VAR_SPELL}, {"1//3", VAR_SPELL},
      {"1a/2b/3c", VAR_DATE},  // parts read by the text-to-integer rule
      // time of day: at most 5 characters, minutes 0..59, hours not negative, no upper bound
      {"0:00", VAR_TIME}, {"99:59", VAR_TIME}, {"12:30", VAR_TIME}, {"10:60", VAR_SPELL},
      {"123:45", VAR_SPELL}, {":30", VAR_TIME}, {"7:", VAR_TIME}, {"-1:30", VAR_SPELL},
      // announcement: digits and bars
      {"1|2|3", VAR_ANNOUNCE}, {"5|", VAR_ANNOUNCE}, {"|", VAR_ANNOUNCE},
      {"1|a", VAR_SPELL},
      // sound file name: longer than 4 characters, ending in lower-case ".wav"
      {"a.wav", VAR_WAV}, {"hola.wav", VAR_WAV}, {".wav", VAR_SPELL}, {"A.WAV", VAR_SPELL},
      {"a b.wav", VAR_WAV},
      // text: every byte below 128
      {"Ana Lu", VAR_SPELL}, {"x@y.com", VAR_SPELL}, {"\x7f", VAR_SPELL},
      // unclassified: a byte of 128 or above
      {"caf\xE9", VAR_UNDEFINED}, {"\x80", VAR_UNDEFINED}, {"1\xE9", VAR_UNDEFINED},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classify_word(c.text), c.word_class) << "[" << c.text << "]";
  }
}

TEST(ClassifyTest, DaysInMonth) {
  const int common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(days_in_month(m, 2001), common[m - 1]) << m;
  struct Case {
    int32_t year;
    int february;
  };
  const Case years[] = {{2004, 29}, {4, 29}, {1900, 28}, {2000, 29}, {0, 29},
                        {2100, 28}, {2400, 29}, {-4, 29}, {3, 28}};
  for (const Case& c : years) EXPECT_EQ(days_in_month(2, c.year), c.february) << c.year;
  EXPECT_EQ(days_in_month(0, 2000), 0);
  EXPECT_EQ(days_in_month(13, 2000), 0);
}

// What each slot type takes, over every class the classifier can give.
TEST(ClassifyTest, SlotAcceptance) {
  const int32_t classes[] = {VAR_UNDEFINED, VAR_INTEGER, VAR_WORD,     VAR_DATE, VAR_TIME,
                             VAR_WAV,       VAR_ANNOUNCE, VAR_SPELL,   VAR_FLOAT};
  struct Row {
    int32_t slot_type;
    std::set<int32_t> accepted;
  };
  const std::set<int32_t> every(std::begin(classes), std::end(classes));
  const Row rows[] = {
      {VAR_DIGITS, {VAR_INTEGER}},
      {VAR_FLOAT, {VAR_INTEGER, VAR_FLOAT}},
      {VAR_MONEY, {VAR_INTEGER, VAR_FLOAT}},
      {VAR_NUMBER_ES_F, {VAR_INTEGER}},
      {VAR_NUMBER_ES_M, {VAR_INTEGER}},
      {VAR_NUMBER_ES_T, {VAR_INTEGER}},
      {VAR_NUMERAL_ES_F, {VAR_INTEGER}},
      {VAR_NUMERAL_ES_M, {VAR_INTEGER}},
      {VAR_WORD, {VAR_WORD}},
      {VAR_DATE, {VAR_DATE}},
      {VAR_TIME, {VAR_TIME}},
      {VAR_ANNOUNCE, {VAR_ANNOUNCE}},
      {VAR_WAV, {VAR_WAV}},
      {VAR_SPELL, every},
      {VAR_INTEGER, {VAR_INTEGER}},  // no tag carries it, but the codes agree
      {106, {}},
  };
  for (const Row& row : rows) {
    for (int32_t c : classes) {
      EXPECT_EQ(slot_accepts(row.slot_type, c, tts_default_language()), row.accepted.count(c) == 1)
          << "slot " << row.slot_type << " class " << c;
    }
  }
}

TEST(ClassifyTest, AdjustedClass) {
  struct Case {
    int32_t word_class, slot_type, adjusted;
  };
  const Case cases[] = {
      {VAR_INTEGER, VAR_DIGITS, VAR_DIGITS},     {VAR_INTEGER, VAR_FLOAT, VAR_FLOAT},
      {VAR_INTEGER, VAR_MONEY, VAR_MONEY},       {VAR_FLOAT, VAR_MONEY, VAR_MONEY},
      {VAR_INTEGER, VAR_NUMBER_ES_M, VAR_NUMBER_ES_M},
      {VAR_INTEGER, VAR_NUMERAL_ES_F, VAR_NUMERAL_ES_F},
      {VAR_INTEGER, VAR_SPELL, VAR_SPELL},       {VAR_INTEGER, VAR_WORD, VAR_INTEGER},
      {VAR_FLOAT, VAR_DIGITS, VAR_FLOAT},        {VAR_WORD, VAR_SPELL, VAR_SPELL},
      {VAR_UNDEFINED, VAR_SPELL, VAR_SPELL},     {VAR_DATE, VAR_WORD, VAR_DATE},
      {VAR_FLOAT, VAR_NUMBER_ES_T, VAR_FLOAT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(adjust_class(c.word_class, c.slot_type, tts_default_language()), c.adjusted)
        << c.word_class << " for " << c.slot_type;
  }
}

}  // namespace

// Dates, with the clock fixed: relative days, weekdays, the current year left out, the text form.
#include "lang_es_mx/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/fixed_clock_test.h"
#include "engine/language_support.h"
#include "lang_es_mx/words.h"
#include "platform/platform.h"

namespace {

// Noon UTC of the other days the tables take as "now" (the fixture's is WED_10_MAR_2004).
constexpr int64_t WED_31_DEC_2003 = 1072872000;
constexpr int64_t THU_1_JAN_2004 = 1072958400;
constexpr int64_t FRI_2_JAN_2004 = 1073044800;
// Seconds in a UTC day. UTC has no clock changes, so adding a multiple of this to a noon value
// gives noon of another date.
constexpr int64_t DAY = 86400;

class DatesTest : public FixedClockTest {
 protected:
  // The date word as the composer splits it: month / day / year.
  std::string say(int32_t mode, int32_t variant, const std::string& word,
                  Vocabulary vocabulary = Vocabulary::BASE) const {
    const size_t first = word.find('/');
    const size_t last = word.rfind('/');
    std::string text = "stale";
    tts_say_date(mode, variant, &text, word.substr(0, first),
                 word.substr(first + 1, last - first - 1), word.substr(last + 1), now_, vocabulary);
    return text;
  }
};

struct DateCase {
  const char* word;
  // Prompt names in mode 0, variant 0: a relative word or a weekday where one applies, and no year
  // when it is the current one.
  const char* variant0;
  // Prompt names in mode 0, variant 1: day, month and year in full, even for today.
  const char* variant1;
  const char* text;  // mode 1, exactly
};

// Read against Wednesday 10 March 2004. 3/4 is six days back and still gets "thursday"; 3/3 is
// seven back and gets no weekday, nor does 3/12, two days ahead. The year counts as written: "04"
// is not 2004, so 3/10/04 is not "today" and its year is spoken as M4. Days ending in 1 show the
// special forms: T1_numeral, T21, and M30 and T1.
const DateCase MARCH_2004_CASES[] = {
    {"3/11/2004", "tomorrow", "M11 de march del M2 M1000 M4", "11 de marzo de 2004"},
    {"3/10/2004", "today", "M10 de march del M2 M1000 M4", "10 de marzo de 2004"},
    {"3/9/2004", "yesterday", "M9 de march del M2 M1000 M4", "9 de marzo de 2004"},
    {"3/8/2004", "monday M8 de march", "M8 de march del M2 M1000 M4", "8 de marzo de 2004"},
    {"3/4/2004", "thursday M4 de march", "M4 de march del M2 M1000 M4", "4 de marzo de 2004"},
    {"3/3/2004", "M3 de march", "M3 de march del M2 M1000 M4", "3 de marzo de 2004"},
    {"3/12/2004", "M12 de march", "M12 de march del M2 M1000 M4", "12 de marzo de 2004"},
    {"3/01/2004", "T1_numeral de march", "T1_numeral de march del M2 M1000 M4",
     "01 de marzo de 2004"},
    {"1/21/2004", "T21 de january", "T21 de january del M2 M1000 M4", "21 de enero de 2004"},
    {"12/25/2003", "M25 de december del M2 M1000 M3", "M25 de december del M2 M1000 M3",
     "25 de diciembre de 2003"},
    {"12/31/1999", "M30 and T1 de december del M1000 M900 M90 and M9",
     "M30 and T1 de december del M1000 M900 M90 and M9", "31 de diciembre de 1999"},
    {"3/10/04", "M10 de march del M4", "M10 de march del M4", "10 de marzo de 04"},
    // The rest of the week back, and the first of the month written without a zero.
    {"3/7/2004", "sunday M7 de march", "M7 de march del M2 M1000 M4", "7 de marzo de 2004"},
    {"3/6/2004", "saturday M6 de march", "M6 de march del M2 M1000 M4", "6 de marzo de 2004"},
    {"3/5/2004", "friday M5 de march", "M5 de march del M2 M1000 M4", "5 de marzo de 2004"},
    {"4/1/2004", "T1_numeral de april", "T1_numeral de april del M2 M1000 M4",
     "1 de abril de 2004"},
    {"5/31/2004", "M30 and T1 de may", "M30 and T1 de may del M2 M1000 M4", "31 de mayo de 2004"},
    // A day one year off is not a relative day.
    {"3/10/2003", "M10 de march del M2 M1000 M3", "M10 de march del M2 M1000 M3",
     "10 de marzo de 2003"},
};

TEST_F(DatesTest, AroundWednesdayTenthOfMarch2004) {
  for (const DateCase& c : MARCH_2004_CASES) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(prompt_text_names(say(0, 0, c.word)), prompt_text_names(c.variant0));
    EXPECT_EQ(prompt_text_names(say(0, 1, c.word)), prompt_text_names(c.variant1));
    EXPECT_EQ(prompt_text_names(say(2, 7, c.word)), prompt_text_names(c.variant1));
    EXPECT_EQ(say(1, 0, c.word), c.text);
    EXPECT_EQ(say(1, 1, c.word), c.text);
  }
}

struct NewYearCase {
  int64_t now;
  const char* word;
  const char* variant0;
};

// The past week reaches back into the previous year: the weekday is found, and the year is
// spoken because it is not the current one.
const NewYearCase NEW_YEAR_CASES[] = {
    {WED_31_DEC_2003, "1/1/2004", "tomorrow"},
    {WED_31_DEC_2003, "12/31/2003", "today"},
    {WED_31_DEC_2003, "12/29/2003", "monday M29 de december"},
    {WED_31_DEC_2003, "1/2/2004", "M2 de january del M2 M1000 M4"},
    {THU_1_JAN_2004, "1/2/2004", "tomorrow"},
    {THU_1_JAN_2004, "1/1/2004", "today"},
    {THU_1_JAN_2004, "12/31/2003", "yesterday"},
    {THU_1_JAN_2004, "12/30/2003", "tuesday M30 de december del M2 M1000 M3"},
    {THU_1_JAN_2004, "12/26/2003", "friday M26 de december del M2 M1000 M3"},
    {THU_1_JAN_2004, "12/25/2003", "M25 de december del M2 M1000 M3"},
    {FRI_2_JAN_2004, "1/3/2004", "tomorrow"},
    {FRI_2_JAN_2004, "1/01/2004", "yesterday"},
    {FRI_2_JAN_2004, "12/31/2003", "wednesday M30 and T1 de december del M2 M1000 M3"},
    {FRI_2_JAN_2004, "12/27/2003", "saturday M27 de december del M2 M1000 M3"},
    {FRI_2_JAN_2004, "12/26/2003", "M26 de december del M2 M1000 M3"},
    {FRI_2_JAN_2004, "1/4/2004", "M4 de january"},
    {FRI_2_JAN_2004, "1/1/2003", "T1_numeral de january del M2 M1000 M3"},
};

TEST_F(DatesTest, NewYearWeek) {
  for (const NewYearCase& c : NEW_YEAR_CASES) {
    SCOPED_TRACE(c.word);
    SCOPED_TRACE(c.now);
    now_ = c.now;
    EXPECT_EQ(prompt_text_names(say(0, 0, c.word)), prompt_text_names(c.variant0));
  }
}

TEST_F(DatesTest, AnyTimeOfTheCurrentDayFindsTheSameDays) {
  for (int64_t now : {WED_10_MAR_2004 - 12 * 3600, WED_10_MAR_2004 + 12 * 3600 - 1}) {
    SCOPED_TRACE(now);
    now_ = now;
    EXPECT_EQ(prompt_text_names(say(0, 0, "3/11/2004")), prompt_text_names("tomorrow"));
    EXPECT_EQ(prompt_text_names(say(0, 0, "3/10/2004")), prompt_text_names("today"));
    EXPECT_EQ(prompt_text_names(say(0, 0, "3/4/2004")), prompt_text_names("thursday M4 de march"));
    EXPECT_EQ(prompt_text_names(say(0, 0, "3/3/2004")), prompt_text_names("M3 de march"));
  }
}

TEST_F(DatesTest, WeekdayOfEachDayBack) {
  // Over a fortnight of "now"s, each of the days two to six back gets its own weekday.
  for (int64_t n = 0; n < 14; ++n) {
    const int64_t now = WED_10_MAR_2004 + n * DAY;
    now_ = now;
    for (int back = 2; back <= 6; ++back) {
      const LocalTime lt = plat_local_time(now - back * DAY);
      const std::string word =
          std::to_string(lt.month) + "/" + std::to_string(lt.day) + "/" + std::to_string(lt.year);
      SCOPED_TRACE(word);
      const auto names = prompt_text_names(say(0, 0, word));
      ASSERT_FALSE(names.empty());
      EXPECT_EQ(names[0], es_mx::WEEKDAY_NAMES[static_cast<size_t>(lt.weekday)]);
    }
  }
}

TEST_F(DatesTest, MonthOutsideTheYearHasNoMonthWord) {
  EXPECT_EQ(prompt_text_names(say(0, 1, "13/1/2004")),
            prompt_text_names("T1_numeral de del M2 M1000 M4"));
  EXPECT_EQ(prompt_text_names(say(0, 0, "0/5/2004")), prompt_text_names("M5 de"));
  EXPECT_EQ(say(1, 0, "13/1/2004"), "1 de 13 de 2004");
}

TEST_F(DatesTest, MonthsRowByRow) {
  // Each month is spoken by its own row, in both the prompt and the text form.
  const char* const prompts[] = {"january",   "february", "march",    "april",
                                 "may",       "june",     "july",     "august",
                                 "september", "october",  "november", "december"};
  const char* const texts[] = {"enero",      "febrero", "marzo",     "abril",
                               "mayo",       "junio",   "julio",     "agosto",
                               "septiembre", "octubre", "noviembre", "diciembre"};
  ASSERT_EQ(es_mx::MONTH_NAMES.size(), std::size(prompts));
  ASSERT_EQ(es_mx::SPANISH_MONTH_NAMES.size(), std::size(texts));
  for (size_t m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    const std::string word = std::to_string(m) + "/15/1999";
    EXPECT_EQ(
        prompt_text_names(say(0, 1, word)),
        prompt_text_names("M15 de " + std::string(prompts[m - 1]) + " del M1000 M900 M90 and M9"));
    EXPECT_EQ(say(1, 1, word), "15 de " + std::string(texts[m - 1]) + " de 1999");
  }
}

// Relative days count calendar days, also on the 25-hour and 23-hour days of a zone with
// daylight saving time (as the Mexican border cities keep it). Each "now" is just after local
// midnight, where stepping by 86400 seconds lands on the wrong date.
TEST_F(DatesTest, RelativeDaysAcrossClockChanges) {
  struct Case {
    const char* zone;
    int64_t now;
    const char* word;
    const char* variant0;
  };
  // 2026-11-01 00:30 EDT and 2026-03-09 00:30 EDT; 2026-11-01 00:30 PDT, 2026-03-09 00:30 PDT.
  constexpr int64_t NY_FALL = 1793507400;
  constexpr int64_t NY_SPRING = 1773030600;
  constexpr int64_t TIJUANA_FALL = 1793518200;
  constexpr int64_t TIJUANA_SPRING = 1773041400;
  const char* const NEW_YORK = "EST5EDT,M3.2.0,M11.1.0";
  const char* const TIJUANA = "PST8PDT,M3.2.0,M11.1.0";
  const Case cases[] = {
      {NEW_YORK, NY_FALL, "11/1/2026", "today"},
      {NEW_YORK, NY_FALL, "11/2/2026", "tomorrow"},
      {NEW_YORK, NY_FALL, "10/31/2026", "yesterday"},
      {NEW_YORK, NY_FALL, "10/26/2026", "monday M26 de october"},
      {NEW_YORK, NY_SPRING, "3/9/2026", "today"},
      {NEW_YORK, NY_SPRING, "3/8/2026", "yesterday"},
      {NEW_YORK, NY_SPRING, "3/7/2026", "saturday M7 de march"},
      {NEW_YORK, NY_SPRING, "3/3/2026", "tuesday M3 de march"},
      {NEW_YORK, NY_SPRING, "3/2/2026", "M2 de march"},
      {TIJUANA, TIJUANA_FALL, "11/1/2026", "today"},
      {TIJUANA, TIJUANA_FALL, "11/2/2026", "tomorrow"},
      {TIJUANA, TIJUANA_SPRING, "3/8/2026", "yesterday"},
      {TIJUANA, TIJUANA_SPRING, "3/10/2026", "tomorrow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.word);
    setenv("TZ", c.zone, 1);
    tzset();
    now_ = c.now;
    const LocalTime lt = plat_local_time(c.now);
    ASSERT_EQ(lt.hour * 60 + lt.minute, 30) << "the case's now is not 00:30 local";
    EXPECT_EQ(prompt_text_names(say(0, 0, c.word)), prompt_text_names(c.variant0));
  }
}

// The extended vocabulary says "de" before a full year before 2000 and "del" from 2000 on and
// before a year written short, whose opening zeros it says as written (del cero cuatro).
TEST_F(DatesTest, YearArticleOfTheExtendedVocabulary) {
  const struct {
    const char* word;
    const char* names;
  } cases[] = {
      {"12/31/1999", "M30 and T1 de december de M1000 M900 M90 and M9"},
      {"7/4/1776", "M4 de july de M1000 M700 M70 and M6"},
      {"1/21/2000", "T21 de january del M2 M1000"},
      {"3/15/2026", "M15 de march del M2 M1000 M26"},
      {"3/10/99", "M10 de march del M90 and M9"},
      {"3/10/04", "M10 de march del M0 M4"},
      {"3/10/00", "M10 de march del M0 M0"},
      {"1/1/01", "T1_numeral de january del M0 T1"},
      {"3/10/10", "M10 de march del M10"},
      {"3/10/0", "M10 de march del M0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(prompt_text_names(say(0, 1, c.word, Vocabulary::ES_MX_2)),
              prompt_text_names(c.names));
  }
  EXPECT_EQ(prompt_text_names(say(0, 1, "12/31/1999")),
            prompt_text_names("M30 and T1 de december del M1000 M900 M90 and M9"));
}

}  // namespace

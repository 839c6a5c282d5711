// Dates with the clock fixed: relative days, weekdays, the current year left out, years as
// they are said, the text form.
#include "lang_en_us/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/fixed_clock_test.h"
#include "engine/language_support.h"


namespace {

// Noon UTC of Thursday 1 January 2004.
constexpr int64_t THU_1_JAN_2004 = 1072958400;

// The inherited now_ is handed to say_date as its clock, so a test can move "today" by assigning
// it before calling say.
class EnUsDates : public FixedClockTest {
 protected:
  std::string say(int32_t mode, int32_t variant, const std::string& word) const {
    // The word needs two slashes. The parts stay text, so "3/01/2004" passes the day as "01" and
    // mode 1 prints it with its zero.
    const size_t first = word.find('/');
    const size_t last = word.rfind('/');
    std::string t = "stale";
    en_us::say_date(mode, variant, &t, word.substr(0, first),
                    word.substr(first + 1, last - first - 1), word.substr(last + 1), 0, now_);
    return t;
  }
};

TEST_F(EnUsDates, AroundToday) {
  // The rows assume that today is 10 March 2004. They pin both edges of the weekday range: 3/4,
  // six days back, still gets its weekday, while 3/3 and the future 3/12 do not. In "3/10/04" the
  // year is read as 4, so it neither matches today nor is left out as the current year.
  struct Case {
    const char* word;
    const char* variant0;
    const char* variant1;
    const char* text;
  } cases[] = {
      {"3/11/2004", "tomorrow", "march h11 n2 thousand n4", "March 11, 2004"},
      {"3/10/2004", "today", "march h10 n2 thousand n4", "March 10, 2004"},
      {"3/9/2004", "yesterday", "march h9 n2 thousand n4", "March 9, 2004"},
      {"3/8/2004", "monday march h8", "march h8 n2 thousand n4", "March 8, 2004"},
      {"3/4/2004", "thursday march h4", "march h4 n2 thousand n4", "March 4, 2004"},
      {"3/3/2004", "march h3", "march h3 n2 thousand n4", "March 3, 2004"},
      {"3/12/2004", "march h12", "march h12 n2 thousand n4", "March 12, 2004"},
      {"3/01/2004", "march h1", "march h1 n2 thousand n4", "March 01, 2004"},
      {"1/21/2004", "january n20 h1", "january n20 h1 n2 thousand n4", "January 21, 2004"},
      {"3/15/2026", "march h15 n20 n20 n6", "march h15 n20 n20 n6", "March 15, 2026"},
      {"12/31/1999", "december n30 h1 n19 n90 n9", "december n30 h1 n19 n90 n9",
       "December 31, 1999"},
      {"3/10/04", "march h10 oh n4", "march h10 oh n4", "March 10, 04"},
      {"6/30/99", "june h30 n90 n9", "june h30 n90 n9", "June 30, 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(prompt_text_names(say(0, 0, c.word)), prompt_text_names(c.variant0));
    // Variant 1 never looks at the clock, so even today's date is said in full with its year.
    EXPECT_EQ(prompt_text_names(say(0, 1, c.word)), prompt_text_names(c.variant1));
    // Mode 1 returns plain text before the variant is considered, so it is compared exactly,
    // without prompt names.
    EXPECT_EQ(say(1, 0, c.word), c.text);
  }
}

// A day of the past week in the previous year keeps its weekday and says its year.
TEST_F(EnUsDates, AcrossNewYear) {
  now_ = THU_1_JAN_2004;
  EXPECT_EQ(prompt_text_names(say(0, 0, "12/31/2003")), prompt_text_names("yesterday"));
  // Three days back is within the weekday range, but 2003 differs from the clock's 2004, so the
  // year is said too.
  EXPECT_EQ(prompt_text_names(say(0, 0, "12/29/2003")), prompt_text_names("monday december n20 h9 n2 thousand n3"));
  EXPECT_EQ(prompt_text_names(say(0, 0, "1/2/2004")), prompt_text_names("tomorrow"));
}

}  // namespace

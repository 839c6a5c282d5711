// Clock times and durations, row by row, in mode 0 and in the text form.
#include "lang_en_us/time_of_day.h"

#include <gtest/gtest.h>

#include "engine/language_support.h"


namespace {

std::string say(int32_t mode, int32_t variant, const std::string& value) {
  std::string t = "stale";
  en_us::say_time(mode, variant, &t, value, 0);
  return t;
}

TEST(EnUsTime, ClockTimes) {
  struct Case {
    const char* value;
    const char* spoken;
    const char* text;
  } cases[] = {
      {"0:00", "midnight", " 12:00 midnight"},
      {"24:00", "midnight", " 12:00 midnight"},
      {"0:05", "n12 oh n5 am", " 12:05 a.m."},
      {"7:00", "n7 am", " 7:00 a.m."},
      {"7:30", "n7 n30 am", " 7:30 a.m."},
      {"9:21", "n9 n20 n1 am", " 9:21 a.m."},
      {"12:00", "n12 noon", " 12:00 noon"},
      {"12:45", "n12 n40 n5 pm", " 12:45 p.m."},
      {"13:05", "n1 oh n5 pm", " 1:05 p.m."},
      {"23:59", "n11 n50 n9 pm", " 11:59 p.m."},
      {"30:00", "n18 pm", " 18:00 p.m."},
      {"7:", "n7 am", " 7: a.m."},
      {":30", "n12 n30 am", " 12:30 a.m."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(say(0, 0, c.value)), prompt_text_names(c.spoken));
    EXPECT_EQ(say(1, 0, c.value), c.text);
  }
}

TEST(EnUsTime, Durations) {
  struct Case {
    const char* value;
    const char* spoken;
  } cases[] = {
      {"0:00", "n0 minutes"},
      {"0:01", "n1 minute"},
      {"1:00", "n1 hour"},
      {"1:01", "n1 hour and n1 minute"},
      {"1:21", "n1 hour and n20 n1 minutes"},
      {"2:30", "n2 hours and n30 minutes"},
      {"100:00", "n1 hundred hours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(prompt_text_names(say(0, 1, c.value)), prompt_text_names(c.spoken));
    EXPECT_EQ(prompt_text_names(say(2, 7, c.value)), prompt_text_names(c.spoken));
    EXPECT_EQ(say(1, 1, c.value), c.value);
  }
}

}  // namespace

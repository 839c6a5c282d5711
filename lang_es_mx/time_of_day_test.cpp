// Clock times and durations, prompt names and the text form.
#include "lang_es_mx/time_of_day.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/language_support.h"

namespace {

struct TimeCase {
  const char* value;
  const char* names;  // mode 0
  const char* text;   // mode 1, exactly
};

const TimeCase CLOCK_CASES[] = {
    {"0:00", "M12 am", " 12:00 de la manna"},
    {"0:05", "M12 y_long M5 am", " 12:05 de la manna"},
    {"7:30", "M7 y_long M30 am", " 7:30 de la manna"},
    {"9:21", "M9 y_long T21 am", " 9:21 de la manna"},
    {"12:00", "M12 pm", " 12:00 de la tarde"},
    {"12:45", "M12 y_long M40 and M5 pm", " 12:45 de la tarde"},
    {"13:01", "F1 y_long T1 pm", " 1:01 de la tarde"},
    {"23:59", "M11 y_long M50 and M9 pm", " 11:59 de la tarde"},
    {"24:00", "M12 am", " 12:00 de la manna"},
    // Edge cases: empty minute or hour text, hours above 24, a leading zero on the hour.
    {"7:", "M7 am", " 7: de la manna"},
    {":30", "M12 y_long M30 am", " 12:30 de la manna"},
    {"30:00", "M18 pm", " 18:00 de la tarde"},
    {"30:59", "M18 y_long M50 and M9 pm", " 18:59 de la tarde"},
    {"25:01", "M13 y_long T1 pm", " 13:01 de la tarde"},
    {"01:21", "F1 y_long T21 am", " 1:21 de la manna"},
    {"11:31", "M11 y_long M30 and T1 am", " 11:31 de la manna"},
    {"21:00", "M9 pm", " 9:00 de la tarde"},
    {"7", "M7 am", " 7: de la manna"},
};

// Each clock time's names in modes 0 and 2 (every mode but 1 speaks names) and its mode-1 text.
void expect_clock_times(std::span<const TimeCase> cases, Vocabulary vocabulary) {
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text = "stale";
    tts_say_time(0, 0, &text, c.value, vocabulary);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
    tts_say_time(2, 0, &text, c.value, vocabulary);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
    tts_say_time(1, 0, &text, c.value, vocabulary);
    EXPECT_EQ(text, c.text);
  }
}

TEST(TimeOfDayTest, ClockTimes) { expect_clock_times(CLOCK_CASES, Vocabulary::BASE); }

const TimeCase DURATION_CASES[] = {
    {"0:00", "M0 hours M0 minutes", "0:00"},
    {"1:01", "F1 hour M1 minute", "1:01"},
    {"1:21", "F1 hour M21 minutes", "1:21"},
    {"2:30", "M2 hours M30 minutes", "2:30"},
    {"21:31", "F21 hours M30 and M1 minutes", "21:31"},
    {"30:00", "M30 hours M0 minutes", "30:00"},
    {":", "M0 hours M0 minutes", ":"},
};

TEST(TimeOfDayTest, Durations) {
  for (const TimeCase& c : DURATION_CASES) {
    SCOPED_TRACE(c.value);
    for (int variant : {1, 2, -1}) {
      std::string text;
      tts_say_time(0, variant, &text, c.value);
      EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
      tts_say_time(1, variant, &text, c.value);
      EXPECT_EQ(text, c.text);
    }
  }
}

// The extended vocabulary's day parts at the edges of each: the last minute of one part and the
// first of the next, with midnight written both ways.
const TimeCase DAY_PART_EDGES[] = {
    {"0:00", "M12 dial_noche", " 12:00 de la noche"},
    {"0:59", "M12 y_long M50 and M9 dial_noche", " 12:59 de la noche"},
    {"1:00", "F1 dial_madrugada", " 1:00 de la madrugada"},
    {"5:59", "M5 y_long M50 and M9 dial_madrugada", " 5:59 de la madrugada"},
    {"6:00", "M6 am", " 6:00 de la manna"},
    {"11:59", "M11 y_long M50 and M9 am", " 11:59 de la manna"},
    {"12:00", "M12 dial_mediodia", " 12:00 del mediodia"},
    {"12:59", "M12 y_long M50 and M9 dial_mediodia", " 12:59 del mediodia"},
    {"13:00", "F1 pm", " 1:00 de la tarde"},
    {"19:59", "M7 y_long M50 and M9 pm", " 7:59 de la tarde"},
    {"20:00", "M8 dial_noche", " 8:00 de la noche"},
    {"23:59", "M11 y_long M50 and M9 dial_noche", " 11:59 de la noche"},
    {"24:00", "M12 dial_noche", " 12:00 de la noche"},
    {"21:21", "M9 y_long T21 dial_noche", " 9:21 de la noche"},
    // No clock shows these: no text in any mode, and the caller reports the value.
    {"24:01", "", ""},
    {"25:00", "", ""},
    {"30:00", "", ""},
    {"7:60", "", ""},
    {"99999999999:00", "", ""},
};

TEST(TimeOfDayTest, DayPartsOfTheExtendedVocabulary) {
  expect_clock_times(DAY_PART_EDGES, Vocabulary::ES_MX_2);
}

// Durations in the extended vocabulary leave out a zero part and join the two with "y".
TEST(TimeOfDayTest, DurationsOfTheExtendedVocabulary) {
  const TimeCase cases[] = {
      {"0:05", "M5 minutes", "0:05"},
      {"1:00", "F1 hour", "1:00"},
      {"1:21", "F1 hour y_long M21 minutes", "1:21"},
      {"0:00", "M0 minutes", "0:00"},
      {":", "M0 minutes", ":"},
      {"21:01", "F21 hours y_long M1 minute", "21:01"},
      {"2:31", "M2 hours y_long M30 and M1 minutes", "2:31"},
      {"200:00", "F200_cardinal hours", "200:00"},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.value);
    std::string text;
    tts_say_time(0, 1, &text, c.value, Vocabulary::ES_MX_2);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
    tts_say_time(1, 1, &text, c.value, Vocabulary::ES_MX_2);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace

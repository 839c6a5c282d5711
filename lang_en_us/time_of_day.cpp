// Clock times on the 12-hour dial and durations; see time_of_day.h.
#include "lang_en_us/time_of_day.h"

#include <cstdio>

#include "lang_en_us/numbers.h"
#include "lang_en_us/words.h"
#include "platform/text.h"

namespace en_us {

namespace {

constexpr int32_t HOURS_ON_DIAL = 12;
constexpr int32_t NOON = 12;
// Minutes below this are read with "oh" before them ("one oh five").
constexpr int32_t OH_BELOW = 10;

// The size of a count; the time classifier lets no negative part through, direct callers may.
uint32_t magnitude(int32_t v) {
  return static_cast<uint32_t>(v < 0 ? -int64_t{v} : int64_t{v});
}

void say_clock(int32_t mode, std::string* text, const std::string& minute_text, int32_t hour,
               int32_t minute) {
  // Hour 0 and 24 are midnight's twelve; 13 and above lose twelve (beyond 24 too).
  bool afternoon;
  int32_t dial;
  if (hour == 0 || hour == 2 * HOURS_ON_DIAL) {
    dial = HOURS_ON_DIAL;
    afternoon = false;
  } else if (hour < NOON) {
    dial = hour;
    afternoon = false;
  } else if (hour == NOON) {
    dial = hour;
    afternoon = true;
  } else {
    dial = hour - HOURS_ON_DIAL;
    afternoon = true;
  }
  const bool on_the_hour = minute == 0;
  const bool noon = on_the_hour && hour == NOON;
  const bool midnight = on_the_hour && dial == HOURS_ON_DIAL && !afternoon;
  if (mode == 1) {
    char head[32];
    std::snprintf(head, sizeof head, " %d:", dial);
    *text = head;
    *text += minute_text;
    *text += noon ? NOON_TEXT : midnight ? MIDNIGHT_TEXT : DIAL_TEXTS[afternoon ? 1 : 0];
    return;
  }
  std::string out;
  if (midnight) {
    append_prompt(&out, MIDNIGHT_WORD);
    *text = std::move(out);
    return;
  }
  say_number(&out, magnitude(dial), false);
  if (noon) {
    append_prompt(&out, NOON_WORD);
    *text = std::move(out);
    return;
  }
  if (!on_the_hour) {
    if (minute < OH_BELOW) append_prompt(&out, OH_WORD);
    say_number(&out, magnitude(minute), false);
  }
  append_prompt(&out, DIAL_WORDS[afternoon ? 1 : 0]);
  *text = std::move(out);
}

// The hours when there are any, the minutes when there are any or no hours, "and" between.
void say_duration(std::string* text, int32_t hours, int32_t minutes) {
  std::string out;
  if (hours != 0) {
    say_number(&out, magnitude(hours), false);
    append_prompt(&out, HOUR_WORDS[grammatical_number(hours) - 1]);
  }
  if (minutes != 0 || hours == 0) {
    if (hours != 0) append_prompt(&out, AND_WORD);
    say_number(&out, magnitude(minutes), false);
    append_prompt(&out, MINUTE_WORDS[grammatical_number(minutes) - 1]);
  }
  *text = std::move(out);
}

}  // namespace

void say_time(int32_t mode, int32_t variant, std::string* text, const std::string& value,
              int32_t) {
  const size_t colon = value.find(':');
  const std::string hour_text = value.substr(0, colon);
  const std::string minute_text = colon == std::string::npos ? "" : value.substr(colon + 1);
  const int32_t hour = text_to_int(hour_text);
  const int32_t minute = text_to_int(minute_text);
  if (variant == 0) {
    say_clock(mode, text, minute_text, hour, minute);
  } else if (mode == 1) {
    *text = value;
  } else {
    say_duration(text, hour, minute);
  }
}

}  // namespace en_us

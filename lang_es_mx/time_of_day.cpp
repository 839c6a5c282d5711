// Clock times on the 12-hour dial ("y_long" before the minutes, then "am" or "pm") and
// durations in hours and minutes with their singular and plural words.
#include "lang_es_mx/time_of_day.h"

#include <limits>
#include <string_view>

#include "engine/language_support.h"
#include "lang_es_mx/whole_number.h"
#include "lang_es_mx/words.h"

using namespace es_mx;

namespace {

// A clock hour as a plain number. Time words never carry a sign or more than a few digits;
// a sign is ignored and an absurdly long hour is held at the largest value.
uint32_t hour_value(const WholeText& w) {
  return fits_number(w) ? static_cast<uint32_t>(w.value) : std::numeric_limits<uint32_t>::max();
}

size_t plural_index(const WholeText& w) { return tts_grammatical_number(count_of(w)) == 1 ? 0 : 1; }

// The day part of an hour 0 to 24 in the extended vocabulary; nullptr above 24.
const DayPart* day_part(uint32_t hour) {
  for (const DayPart& p : DAY_PARTS) {
    if (hour >= p.first_hour && hour <= p.last_hour) return &p;
  }
  return nullptr;
}

// A duration in the extended vocabulary: a zero part is left out and the two parts are joined
// by "y" (una hora y veintiun minutos, cinco minutos, una hora); nothing at all is cero minutos.
void say_duration_es_mx_2(std::string* out, const WholeText& hour, const WholeText& minute) {
  const bool has_hours = !hour.digits.empty();
  const bool has_minutes = !minute.digits.empty();
  if (has_hours) {
    say_magnitude(out, hour, false, NumberForm::F, Vocabulary::ES_MX_2);
    append_prompt(out, HOUR_WORDS[plural_index(hour)]);
  }
  if (has_minutes || !has_hours) {
    if (has_hours) append_prompt(out, Y_LONG_WORD);
    say_magnitude(out, minute, false, NumberForm::M, Vocabulary::ES_MX_2);
    append_prompt(out, MINUTE_WORDS[plural_index(minute)]);
  }
}

// Hours 0 to 23 with minutes 0 to 59, and 24:00 (midnight at the end of the day).
bool clock_can_show(const WholeText& hour, const WholeText& minute) {
  constexpr uint32_t LAST_HOUR = 24;
  constexpr uint32_t LAST_MINUTE = 59;
  if (!hour.fits || !minute.fits || hour.value > LAST_HOUR || minute.value > LAST_MINUTE) {
    return false;
  }
  return hour.value < LAST_HOUR || minute.value == 0;
}

}  // namespace

void tts_say_time(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                  Vocabulary vocabulary) {
  const std::string_view all(value);
  const size_t colon = all.find(':');
  const std::string_view hour_text = all.substr(0, colon);
  const std::string_view minute_text =
      colon == std::string_view::npos ? std::string_view() : all.substr(colon + 1);
  const WholeText hour = parse_whole_text(hour_text);
  const WholeText minute = parse_whole_text(minute_text);

  std::string out;
  if (variant != 0) {
    if (mode == 1) {
      *text = value;
      return;
    }
    if (vocabulary == Vocabulary::ES_MX_2) {
      say_duration_es_mx_2(&out, hour, minute);
    } else {
      say_magnitude(&out, hour, false, NumberForm::F, vocabulary);
      append_prompt(&out, HOUR_WORDS[plural_index(hour)]);
      say_magnitude(&out, minute, false, NumberForm::M, vocabulary);
      append_prompt(&out, MINUTE_WORDS[plural_index(minute)]);
    }
    *text = std::move(out);
    return;
  }

  // No clock shows such an hour: the extended vocabulary says nothing, and the caller reports
  // the value.
  if (vocabulary == Vocabulary::ES_MX_2 && !clock_can_show(hour, minute)) {
    text->clear();
    return;
  }

  // Midnight is 0 or 24, noon is 12; every other hour from 13 on loses 12 once.
  uint32_t h = hour_value(hour);
  const DayPart* part = vocabulary == Vocabulary::ES_MX_2 ? day_part(h) : nullptr;
  size_t afternoon = 0;
  if (h == 0 || h == 24) {
    h = 12;
  } else if (h == 12) {
    afternoon = 1;
  } else if (h > 12) {
    h -= 12;
    afternoon = 1;
  }
  if (mode == 1) {
    out = " ";
    out += std::to_string(h);
    out += ':';
    out += minute_text;  // as written: "12:05" keeps its zero
    out += part != nullptr ? part->text : DIAL_TEXTS[afternoon];
    *text = std::move(out);
    return;
  }
  tts_say_number(&out, h, false, NumberForm::F, vocabulary);
  if (!minute.digits.empty()) {
    append_prompt(&out, Y_LONG_WORD);
    say_magnitude(&out, minute, false, NumberForm::T, vocabulary);
  }
  append_prompt(&out, part != nullptr ? part->word : DIAL_WORDS[afternoon]);
  *text = std::move(out);
}

// Dates as month, ordinal day and year, or a relative day; see dates.h.
#include "lang_en_us/dates.h"

#include "engine/language_support.h"
#include "lang_en_us/numbers.h"
#include "lang_en_us/words.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace en_us {

namespace {

void say_year_text(std::string* out, const std::string& year) {
  const WholeText whole = parse_whole_text(year);
  say_sign(out, year);
  // A year written short with its opening zero (04) is said as written: "oh four".
  if (year.size() == 2 && year[0] == '0' && year[1] > '0' && year[1] <= '9') {
    append_prompt(out, OH_WORD);
    say_number(out, whole.value, false);
    return;
  }
  if (whole.fits && whole.value <= NUMBER_MAX) say_year(out, whole.value);
  else say_magnitude(out, whole, false);
}

}  // namespace

void say_date(int32_t mode, int32_t variant, std::string* text, const std::string& month,
              const std::string& day, const std::string& year, int32_t, int64_t now) {
  const int32_t m = text_to_int(month);
  const int32_t d = text_to_int(day);
  const int32_t y = text_to_int(year);
  const bool known_month = m >= 1 && m <= 12;

  if (mode == 1) {
    // A month without a name (never let through by the date classifier) is kept as written.
    std::string out(known_month ? MONTH_TEXTS[static_cast<size_t>(m - 1)] : month);
    out += ' ';
    out += day;
    out += ", ";
    out += year;
    *text = std::move(out);
    return;
  }

  bool say_year_part = true;
  std::string out;
  if (variant == 0) {
    const LocalTime today = plat_local_time(now);
    if (y == today.year) say_year_part = false;
    const NearToday near = date_near_today(today, m, d, y);
    if (near.relative >= 0) {
      *text = RELATIVE_DAY_WORDS[static_cast<size_t>(near.relative)];
      return;
    }
    if (near.weekday >= 0) append_prompt(&out, WEEKDAY_NAMES[static_cast<size_t>(near.weekday)]);
  }
  if (known_month) append_prompt(&out, MONTH_NAMES[static_cast<size_t>(m - 1)]);
  if (!day.empty()) say_magnitude(&out, parse_whole_text(day), true);
  if (say_year_part && !year.empty()) say_year_text(&out, year);
  *text = std::move(out);
}

}  // namespace en_us

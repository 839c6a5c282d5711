// Dates: day, "de", month and "del" year, or "tomorrow", "today", "yesterday" and the weekday
// for the days just around the current local date. The current time comes from the platform
// clock, so tests can fix it.
#include "lang_es_mx/dates.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/language_support.h"
#include "lang_es_mx/words.h"
#include "platform/platform.h"
#include "platform/text.h"

using namespace es_mx;

namespace {

// The word before the year. Mexican Spanish says "del" before the years from 2000 (del dos mil
// veintiseis) and before a year written short (del noventa y nueve), but "de" before a full
// year of the previous millennium (de mil novecientos noventa y nueve); the base vocabulary
// says "del" always.
std::string_view year_article(int32_t year, Vocabulary vocabulary) {
  constexpr int32_t FIRST_FULL_YEAR = 100;
  constexpr int32_t FIRST_YEAR_WITH_DEL = 2000;
  const bool de = year >= FIRST_FULL_YEAR && year < FIRST_YEAR_WITH_DEL;
  return vocabulary == Vocabulary::ES_MX_2 && de ? DE_WORD : DEL_WORD;
}

// The zeros that open a year written short (04, 00): the extended vocabulary says each of them,
// as the digits are read aloud (del cero cuatro), where the value alone would name the year 4.
// A year of one digit, or written without a leading zero, has none.
size_t year_leading_zeros(std::string_view year, Vocabulary vocabulary) {
  if (vocabulary != Vocabulary::ES_MX_2 || year.size() < 2) return 0;
  for (char c : year) {
    if (!text_is_digit(static_cast<unsigned char>(c))) return 0;
  }
  size_t zeros = 0;
  while (zeros < year.size() && year[zeros] == '0') ++zeros;
  return zeros;
}

}  // namespace

void tts_say_date(int32_t mode, int32_t variant, std::string* text, const std::string& month,
                  const std::string& day, const std::string& year, int64_t now,
                  Vocabulary vocabulary) {
  const int32_t m = text_to_int(month);
  const int32_t d = text_to_int(day);
  const int32_t y = text_to_int(year);
  const bool known_month = m >= 1 && m <= 12;

  if (mode == 1) {
    std::string out = day;
    out += " de ";
    // A month without a Spanish name (never let through by the date classifier) is kept as
    // written.
    if (known_month) {
      out += SPANISH_MONTH_NAMES[static_cast<size_t>(m - 1)];
    } else {
      out += month;
    }
    out += " de ";
    out += year;
    *text = std::move(out);
    return;
  }

  std::string_view relative_word;
  std::string_view weekday_word;
  bool say_month = known_month;
  bool use_de = true;
  std::string day_text = day;
  std::string year_text = year;

  if (variant == 0) {
    const LocalTime today = plat_local_time(now);
    if (y == today.year) year_text.clear();
    const NearToday near = date_near_today(today, m, d, y);
    if (near.relative >= 0) {
      relative_word = RELATIVE_DAY_WORDS[static_cast<size_t>(near.relative)];
      day_text.clear();
      year_text.clear();
      say_month = false;
      use_de = false;
    } else if (near.weekday >= 0) {
      weekday_word = WEEKDAY_NAMES[static_cast<size_t>(near.weekday)];
    }
  }

  std::string out;
  if (!relative_word.empty()) append_prompt(&out, relative_word);
  if (!weekday_word.empty()) append_prompt(&out, weekday_word);
  if (!day_text.empty()) {
    // The first of the month is the ordinal; every other day the cardinal.
    const bool first = day_text == "1" || day_text == "01";
    std::string names;
    tts_say_signed_number(&names, day_text, first, NumberForm::T, vocabulary);
    append_prompt(&out, names);
  }
  if (use_de) append_prompt(&out, DE_WORD);
  if (say_month) append_prompt(&out, MONTH_NAMES[static_cast<size_t>(m - 1)]);
  if (!year_text.empty()) {
    append_prompt(&out, year_article(y, vocabulary));
    const size_t zeros = year_leading_zeros(year_text, vocabulary);
    for (size_t i = 0; i < zeros; ++i) append_prompt(&out, CARDINAL_NAMES[0].view());
    if (zeros < year_text.size()) {
      std::string names;
      tts_say_signed_number(&names, year_text, false, NumberForm::T, vocabulary);
      append_prompt(&out, names);
    }
  }
  *text = std::move(out);
}

// The verbalisers the composer calls, as one record of function pointers. The composer uses
// the language's own by default; tests hand it recording fakes to see exactly what each
// handler passes on.
#pragma once

#include "lang_es_mx/announcement.h"
#include "lang_es_mx/dates.h"
#include "lang_es_mx/money.h"
#include "lang_es_mx/numbers.h"
#include "lang_es_mx/spelling.h"
#include "lang_es_mx/time_of_day.h"

struct Verbalisers {
  decltype(&tts_say_time) say_time = &tts_say_time;
  decltype(&tts_say_date) say_date = &tts_say_date;
  decltype(&tts_say_announcement) say_announcement = &tts_say_announcement;
  decltype(&tts_say_digits) say_digits = &tts_say_digits;
  decltype(&tts_say_spelled) say_spelled = &tts_say_spelled;
  decltype(&tts_say_decimal) say_decimal = &tts_say_decimal;
  decltype(&tts_say_money) say_money = &tts_say_money;
  decltype(&tts_say_es_number) say_es_number = &tts_say_es_number;
  decltype(&tts_grammatical_number) grammatical_number = &tts_grammatical_number;
};

// The language's verbalisers.
inline const Verbalisers& es_mx_verbalisers() {
  static constexpr Verbalisers v;
  return v;
}

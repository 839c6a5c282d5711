// Temporary stand-ins; replaced as the subsystem is built.
#include "lang_es_mx/announcement.h"
#include "lang_es_mx/dates.h"
#include "lang_es_mx/money.h"
#include "lang_es_mx/numbers.h"
#include "lang_es_mx/spelling.h"
#include "lang_es_mx/time_of_day.h"
#include "lang_es_mx/vocabulary.h"
// Gives the verbaliser entry points bodies that link but speak nothing. Most clear the caller's
// text, so no stale prompt names are left in it; tts_say_number, tts_say_hundreds and
// tts_say_currency_amount leave the string as it was. Two helpers do compute a result: a count of
// 1 gives 1 and any other, 0 and negatives included, gives 2, while type codes 101 to 105 come
// back unchanged and others give 0.
int tts_grammatical_number(int32_t c) { return c == 1 ? 1 : 2; }
void tts_say_number(std::string*, uint32_t, bool, NumberForm) {}
void tts_say_hundreds(std::string*, uint32_t, bool, NumberForm) {}
void tts_say_signed_number(std::string* t, const std::string&, bool, NumberForm) { t->clear(); }
void tts_say_es_number(int32_t, std::string* t, const std::string&, int32_t) { t->clear(); }
int32_t tts_is_es_number_type(int32_t t) { return t >= 101 && t <= 105 ? t : 0; }
void tts_say_time(int32_t, int32_t, std::string* t, const std::string&) { t->clear(); }
void tts_say_date(int32_t, int32_t, std::string* t, const std::string&, const std::string&, const std::string&) { t->clear(); }
void tts_say_announcement(int32_t, int32_t, std::string* t, const int32_t*) { t->clear(); }
void tts_say_digits(int32_t, int32_t, std::string* t, const std::string&) { t->clear(); }
void tts_say_spelled(int32_t, int32_t, std::string* t, const std::string&) { t->clear(); }
size_t tts_match_web_word(const char*, size_t, const char**) { return 0; }
void tts_say_decimal(int32_t, int32_t, std::string* t, const std::string&) { t->clear(); }
void tts_say_money(int32_t, int32_t, std::string* t, const std::string&, const std::string&) { t->clear(); }
void tts_say_currency_amount(std::string*, uint32_t, bool, bool, const std::string&) {}
const char* const ES_MX_CURRENCY_LOCALES[] = {"en-uk", "no-no", "ru-ru"};
// Written by hand, so it must change with the list above: the header declares the array without a
// length.
const size_t ES_MX_CURRENCY_LOCALE_COUNT = 3;
std::vector<std::string> es_mx_prompt_vocabulary() { return {}; }

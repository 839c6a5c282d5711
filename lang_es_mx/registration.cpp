// The Mexican Spanish language as the engine reaches it: the registration entry that the
// build's language registry lists, and the adapters from the engine's vocabulary numbers to
// this language's Vocabulary.
#include <limits>

#include "engine/language.h"
#include "lang_es_mx/announcement.h"
#include "lang_es_mx/dates.h"
#include "lang_es_mx/money.h"
#include "lang_es_mx/numbers.h"
#include "lang_es_mx/spelling.h"
#include "lang_es_mx/time_of_day.h"
#include "lang_es_mx/vocabulary.h"
#include "lang_es_mx/vocabulary_choice.h"
#include "lang_es_mx/words.h"

// An array parameter is only a pointer, so the bound written in say_announcement is not checked by
// the compiler. This assertion is what keeps the engine's array and the count the announcement
// works with the same size.
static_assert(ANNOUNCE_FIELDS == ANNOUNCEMENT_COUNTS, "the announcement has the engine's counts");

namespace {

// A plain cast without a range check: the number must be one of Vocabulary's own values, such as
// vocabulary_from_name hands out.
Vocabulary vocabulary_of(int32_t vocabulary) { return static_cast<Vocabulary>(vocabulary); }

void say_time(int32_t mode, int32_t variant, std::string* text, const std::string& value,
              int32_t vocabulary) {
  tts_say_time(mode, variant, text, value, vocabulary_of(vocabulary));
}

// The engine passes the vocabulary before now, while tts_say_date takes now first, so the last two
// arguments change places here.
void say_date(int32_t mode, int32_t variant, std::string* text, const std::string& month,
              const std::string& day, const std::string& year, int32_t vocabulary, int64_t now) {
  tts_say_date(mode, variant, text, month, day, year, now, vocabulary_of(vocabulary));
}

void say_announcement(int32_t mode, int32_t variant, std::string* text,
                      const int32_t counts[ANNOUNCEMENT_COUNTS], int32_t vocabulary) {
  tts_say_announcement(mode, variant, text, counts, vocabulary_of(vocabulary));
}

void say_spelled(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                 int32_t vocabulary) {
  tts_say_spelled(mode, variant, text, value, vocabulary_of(vocabulary));
}

// Shares its signature with say_time and say_spelled, so the compiler would not notice if they
// were swapped in the module's table, which is filled by position.
void say_decimal(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                 int32_t vocabulary) {
  tts_say_decimal(mode, variant, text, value, vocabulary_of(vocabulary));
}

void say_money(int32_t mode, int32_t variant, std::string* text, const std::string& value,
               const std::string& language_system_name, int32_t vocabulary) {
  tts_say_money(mode, variant, text, value, language_system_name, vocabulary_of(vocabulary));
}

// Takes no variant, unlike the other readers: the type code alone settles the form and whether a
// numeral is read.
void say_number(int32_t mode, std::string* text, const std::string& value, int32_t type,
                int32_t vocabulary) {
  tts_say_es_number(mode, text, value, type, vocabulary_of(vocabulary));
}

// The extended vocabulary reads the sign apart from the count it signs: minus one minute is
// singular (menos un minuto).
int grammatical_number(int32_t count, int32_t vocabulary) {
  // With ES_MX_2, -1 becomes 1 and gives 1, while -5 becomes 5 and still gives 2. The smallest
  // int32_t has no positive counterpart and negating it would overflow, so it is passed on as it
  // is and gives 2 as well. In the base vocabulary -1 stays plural.
  if (vocabulary_of(vocabulary) == Vocabulary::ES_MX_2 && count < 0 &&
      count != std::numeric_limits<int32_t>::min()) {
    count = -count;
  }
  return tts_grammatical_number(count);
}

// The number given out here is the enumerator's own value, which vocabulary_of later casts back,
// so the two conversions must stay each other's inverse.
bool vocabulary_from_name(std::string_view name, int32_t* vocabulary) {
  Vocabulary v;
  const bool known = tts_vocabulary_from_name(name, &v);
  *vocabulary = static_cast<int32_t>(v);
  return known;
}

// Only the extended vocabulary has a name to report; for any other number the view is empty.
std::string_view vocabulary_name(int32_t vocabulary) {
  return vocabulary_of(vocabulary) == Vocabulary::ES_MX_2 ? ES_MX_2_VOCABULARY_NAME
                                                          : std::string_view();
}

std::vector<std::string> prompt_vocabulary(int32_t vocabulary) {
  return es_mx_prompt_vocabulary(vocabulary_of(vocabulary));
}

// Has the same signature as prompt_vocabulary, so their order in the module's table matters and
// the compiler cannot check it.
std::vector<std::string> extra_prompts(int32_t vocabulary) {
  return es_mx_extra_prompts(vocabulary_of(vocabulary));
}

std::vector<std::string> slot_vocabulary(int32_t type, int32_t variant, int32_t vocabulary) {
  return es_mx_slot_vocabulary(type, variant, vocabulary_of(vocabulary));
}

}  // namespace

// Chosen by the packs whose code is the language's own system name, "es-mx".
extern const LanguageModule lang_es_mx_language = {
    es_mx::HOME_LANGUAGE_SYSTEM,
    "es",
    {say_time, say_date, say_announcement, tts_say_digits, say_spelled, say_decimal, say_money,
     say_number, grammatical_number},
    tts_is_es_number_type,
    PROMPT_TEXT_LIMIT,
    vocabulary_from_name,
    vocabulary_name,
    prompt_vocabulary,
    extra_prompts,
    slot_vocabulary,
};

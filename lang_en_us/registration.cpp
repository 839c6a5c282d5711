// US English as the engine reaches it: the registration entry that the build's language
// registry lists, chosen by the packs whose code is "en-us".
#include "engine/language.h"
#include "lang_en_us/announcement.h"
#include "lang_en_us/dates.h"
#include "lang_en_us/money.h"
#include "lang_en_us/numbers.h"
#include "lang_en_us/spelling.h"
#include "lang_en_us/time_of_day.h"
#include "lang_en_us/vocabulary.h"
#include "lang_en_us/words.h"

namespace {

// US English has one vocabulary: a count chooses its alternative alone.
int grammatical_number(int32_t count, int32_t) { return en_us::grammatical_number(count); }

}  // namespace

extern const LanguageModule lang_en_us_language = {
    en_us::HOME_LANGUAGE_SYSTEM,
    "en",
    {en_us::say_time, en_us::say_date, en_us::say_announcement, en_us::say_digits,
     en_us::say_spelled, en_us::say_decimal, en_us::say_money, en_us::say_number_type,
     grammatical_number},
    en_us::number_type,
    en_us::PROMPT_TEXT_LIMIT,
    en_us::vocabulary_from_name,
    en_us::vocabulary_name,
    en_us::prompt_vocabulary,
    en_us::extra_prompts,
    en_us::slot_vocabulary,
};

// The prompt vocabulary of the Spanish verbalisers, gathered from the tables they speak from.
#include "lang_es_mx/vocabulary.h"

#include <string_view>

#include "engine/language_support.h"
#include "lang_es_mx/numbers.h"
#include "lang_es_mx/words.h"
#include "langpack/var_types.h"

using namespace es_mx;

constexpr const char* ES_MX_CURRENCY_LOCALES[] = {
    CURRENCY_LOCALE_TABLE[0].name, CURRENCY_LOCALE_TABLE[1].name, CURRENCY_LOCALE_TABLE[2].name};
const size_t ES_MX_CURRENCY_LOCALE_COUNT = std::size(ES_MX_CURRENCY_LOCALES);
static_assert(std::size(ES_MX_CURRENCY_LOCALES) == CURRENCY_LOCALE_TABLE.size(),
              "one currency locale per row of the locale table");

namespace es_mx {

// The prompt names of the rows of the tables that are not plain names (NameList::add_all).
static std::string_view prompt_name_of(const NameBuf& b) { return b.view(); }
static std::string_view prompt_name_of(const SpellEntry& e) { return e.name; }
static std::string_view prompt_name_of(const AccentedLetter& l) { return l.name; }
static std::string_view prompt_name_of(const DayPart& p) { return p.word; }

}  // namespace es_mx

namespace {

void add_numbers(NameList* v) {
  v->add_all(CARDINAL_NAMES);
  v->add_all(ONE_NAMES);
  v->add_all(TWENTY_ONE_NAMES);
  v->add_all(TENS_NAMES);
  v->add(AND_WORD);
  v->add_all(HUNDREDS_M_NAMES);
  v->add_all(HUNDREDS_F_NAMES);
  v->add(THOUSAND_WORD);
  v->add_all(MILLION_WORDS);
  v->add_all(BILLION_WORDS);
  v->add_all(NUMERAL_NAMES[form_index(NumberForm::F)]);
  v->add_all(NUMERAL_NAMES[form_index(NumberForm::M)]);
  // Form T numerals are spoken only for the first day of a month.
  v->add(NUMERAL_NAMES[form_index(NumberForm::T)][0].view());
  v->add(PLUS_WORD);
  v->add(MINUS_WORD);
}

void add_times_and_dates(NameList* v) {
  v->add(Y_LONG_WORD);
  v->add_all(DIAL_WORDS);
  v->add_all(HOUR_WORDS);
  v->add_all(MINUTE_WORDS);
  v->add_all(MONTH_NAMES);
  v->add_all(WEEKDAY_NAMES);
  v->add_all(RELATIVE_DAY_WORDS);
  v->add(DE_WORD);
  v->add(DEL_WORD);
}

void add_announcements(NameList* v) {
  v->add(NOTHING_WAITING_WORD);
  v->add(YOU_HAVE_WORD);
  for (const AnnouncePhrase& p : ANNOUNCE_PHRASES) {
    for (const auto& pair : p.new_words) v->add_all(pair);
    for (const auto& pair : p.saved_words) v->add_all(pair);
  }
  for (const auto& pair : ALL_URGENT_WORDS) v->add_all(pair);
  v->add_all(OF_WHICH_URGENT_WORDS);
  v->add(AND_WORD);
}

void add_characters(NameList* v) {
  v->add_all(SPELLING_TABLE);
  v->add_all(WEB_WORDS);
  v->add_all(DIGIT_PROMPTS);
  v->add(DIGIT_PLUS_PROMPT);
  v->add(DIGIT_MINUS_PROMPT);
}

void add_money(NameList* v) {
  v->add(POINT_WORD);
  v->add(NEGATIVE_BALANCE_WORD);
  for (const auto* words : {&MAIN_CURRENCY_WORDS, &SUB_CURRENCY_WORDS}) {
    v->add_all(*words);
  }
  for (const CurrencyLocale& locale : CURRENCY_LOCALE_TABLE) {
    for (const auto* words : {&MAIN_CURRENCY_WORDS, &SUB_CURRENCY_WORDS}) {
      for (std::string_view w : *words) v->add(locale_currency_name(w, locale.name));
    }
  }
}

// The cardinal reading in one form: units below 30 (the form's own 1 and 21), tens, hundreds,
// scale words, the signs, and the digit by digit reading of a number too long to say.
void add_cardinals(NameList* v, NumberForm form) {
  for (size_t u = 0; u < CARDINAL_NAMES.size(); ++u) {
    if (u == 1) v->add(ONE_NAMES[form_index(form)]);
    else if (u == 21) v->add(TWENTY_ONE_NAMES[form_index(form)]);
    else v->add(CARDINAL_NAMES[u].view());
  }
  v->add_all(TENS_NAMES);
  v->add(AND_WORD);
  v->add_all(HUNDREDS_M_NAMES);
  v->add(THOUSAND_WORD);
  v->add_all(MILLION_WORDS);
  v->add_all(BILLION_WORDS);
  v->add(PLUS_WORD);
  v->add(MINUS_WORD);
  v->add_all(DIGIT_PROMPTS);
}

void add_numerals(NameList* v, NumberForm form) {
  add_cardinals(v, form);
  if (form == NumberForm::F) v->add_all(HUNDREDS_F_NAMES);
  v->add_all(NUMERAL_NAMES[form_index(form)]);
}

void add_all_cardinals(NameList* v) {
  for (NumberForm form : ALL_FORMS) add_cardinals(v, form);
}

void add_base(NameList* v) {
  add_numbers(v);
  add_times_and_dates(v);
  add_announcements(v);
  add_characters(v);
  add_money(v);
  v->add(PAUSE_PROMPT);
}

// The extended vocabulary's own names; its "de" after whole millions is the dates' DE_WORD, and
// its morning and afternoon are the base "am" and "pm".
void add_es_mx_2(NameList* v) {
  v->add(CIENTO_WORD);
  v->add_all(HUNDREDS_F_CARDINAL_NAMES);
  v->add_all(HUNDREDS_M_NUMERAL_NAMES);
  v->add_all(THOUSANDTH_NAMES);
  v->add_all(MILLIONTH_NAMES);
  v->add(CON_WORD);
  v->add_all(DAY_PARTS);
  v->add_all(ACCENTED_LETTERS);
  v->add_all(ES_MX_2_WEB_WORDS);
}

}  // namespace

std::vector<std::string> es_mx_slot_vocabulary(int32_t type, int32_t variant,
                                               Vocabulary vocabulary) {
  NameList v;
  switch (type) {
    case VAR_DIGITS:
      v.add_all(DIGIT_PROMPTS);
      v.add(DIGIT_PLUS_PROMPT);
      v.add(DIGIT_MINUS_PROMPT);
      v.add(PAUSE_PROMPT);
      break;
    case VAR_SPELL:
      v.add_all(SPELLING_TABLE);
      if (variant != 0) v.add_all(WEB_WORDS);
      break;
    case VAR_DATE:
      // The day and the year in form T, the first of a month as the ordinal.
      add_cardinals(&v, NumberForm::T);
      v.add(NUMERAL_NAMES[form_index(NumberForm::T)][0].view());
      v.add_all(MONTH_NAMES);
      v.add(DE_WORD);
      v.add(DEL_WORD);
      v.add_all(WEEKDAY_NAMES);
      v.add_all(RELATIVE_DAY_WORDS);
      break;
    case VAR_TIME:
      // Clock: the hour in form F, the minutes in form T. Duration: hours F, minutes M.
      add_cardinals(&v, NumberForm::F);
      if (variant == 0) {
        add_cardinals(&v, NumberForm::T);
        v.add(Y_LONG_WORD);
        v.add_all(DIAL_WORDS);
      } else {
        add_cardinals(&v, NumberForm::M);
        v.add_all(HOUR_WORDS);
        v.add_all(MINUTE_WORDS);
      }
      break;
    case VAR_ANNOUNCE:
      add_all_cardinals(&v);
      add_announcements(&v);
      break;
    case VAR_FLOAT:
      add_all_cardinals(&v);
      v.add(POINT_WORD);
      break;
    case VAR_MONEY:
      add_all_cardinals(&v);
      add_money(&v);
      break;
    default: {
      // The Spanish number types (VAR_NUMBER_ES_F ... VAR_NUMERAL_ES_M), as numbers.cpp reads them.
      NumberForm form = NumberForm::M;
      bool numeral = false;
      if (!es_number_type_reading(type, &form, &numeral)) return {};
      if (numeral) add_numerals(&v, form);
      else add_cardinals(&v, form);
      break;
    }
  }
  // An extended vocabulary's names are counted for every slot that speaks words of its own;
  // it also says "un" and "veintiún" before scale words in every form.
  if (vocabulary != Vocabulary::BASE) {
    for (const std::string& name : es_mx_extra_prompts(vocabulary)) v.add(name);
    if (type != VAR_DIGITS && type != VAR_SPELL) {
      v.add(ONE_NAMES[form_index(NumberForm::M)]);
      v.add(TWENTY_ONE_NAMES[form_index(NumberForm::M)]);
    }
    // "de" after whole millions before a noun, and the "y" of a duration's two parts.
    if (type == VAR_MONEY || type == VAR_ANNOUNCE || type == VAR_NUMBER_ES_F ||
        type == VAR_NUMBER_ES_M) {
      v.add(DE_WORD);
    }
    if (type == VAR_TIME && variant != 0) v.add(Y_LONG_WORD);
  }
  return v.take();
}

std::vector<std::string> es_mx_prompt_vocabulary(Vocabulary vocabulary) {
  NameList v;
  add_base(&v);
  if (vocabulary == Vocabulary::ES_MX_2) add_es_mx_2(&v);
  return v.take();
}

std::vector<std::string> es_mx_extra_prompts(Vocabulary vocabulary) {
  // The list keeps each name once, so what follows the base names is what the vocabulary adds.
  NameList v;
  add_base(&v);
  const size_t base_count = v.size();
  if (vocabulary == Vocabulary::ES_MX_2) add_es_mx_2(&v);
  std::vector<std::string> extra = v.take();
  extra.erase(extra.begin(), extra.begin() + static_cast<std::ptrdiff_t>(base_count));
  return extra;
}

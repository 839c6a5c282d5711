// The prompt vocabulary, by slot type; see vocabulary.h.
#include "lang_en_us/vocabulary.h"

#include "engine/language_support.h"
#include "lang_en_us/words.h"
#include "langpack/var_types.h"

namespace en_us {

namespace {

void add_cardinals(NameList* l) {
  l->add_all(UNIT_NAMES);
  l->add_all(TENS_NAMES);
  l->add(HUNDRED_WORD);
  for (const Scale& s : SCALES) l->add(s.cardinal);
  l->add(PLUS_WORD);
  l->add(MINUS_WORD);
}

void add_ordinals(NameList* l) {
  l->add_all(UNIT_ORDINAL_NAMES);
  l->add_all(TENS_ORDINAL_NAMES);
  l->add(HUNDRED_ORDINAL_WORD);
  for (const Scale& s : SCALES) l->add(s.ordinal);
}

void add_currency(NameList* l, bool locales) {
  for (const auto& words : {MAIN_CURRENCY_WORDS, SUB_CURRENCY_WORDS}) {
    l->add_all(words);
    if (!locales) continue;
    for (std::string_view locale : CURRENCY_LOCALES) {
      for (std::string_view w : words) l->add(std::string(w) + "_" + std::string(locale));
    }
  }
}

void add_slot(NameList* l, int32_t type, int32_t variant) {
  switch (type) {
    case VAR_DIGITS:
      for (size_t d = 0; d < 10; ++d) l->add(UNIT_NAMES[d]);
      l->add(PLUS_WORD);
      l->add(MINUS_WORD);
      l->add(PAUSE_PROMPT);
      return;
    case VAR_DATE:
      add_cardinals(l);
      add_ordinals(l);
      l->add(OH_WORD);
      l->add_all(MONTH_NAMES);
      if (variant == 0) {
        l->add_all(WEEKDAY_NAMES);
        l->add_all(RELATIVE_DAY_WORDS);
      }
      return;
    case VAR_TIME:
      add_cardinals(l);
      if (variant == 0) {
        l->add(OH_WORD);
        l->add_all(DIAL_WORDS);
        l->add(NOON_WORD);
        l->add(MIDNIGHT_WORD);
      } else {
        l->add_all(HOUR_WORDS);
        l->add(AND_WORD);
        l->add_all(MINUTE_WORDS);
      }
      return;
    case VAR_ANNOUNCE:
      add_cardinals(l);
      for (std::string_view w : {YOU_HAVE_WORD, NO_WORD, NEW_WORD, URGENT_WORD, SAVED_WORD,
                                 AND_WORD}) {
        l->add(w);
      }
      l->add_all(MESSAGE_WORDS);
      l->add_all(FAX_WORDS);
      l->add_all(CALL_WORDS);
      l->add_all(OF_WHICH_URGENT_WORDS);
      return;
    case VAR_SPELL:
      l->add_all(LETTER_NAMES);
      for (size_t d = 0; d < 10; ++d) l->add(UNIT_NAMES[d]);
      for (const SpellEntry& e : SPELLING_TABLE) l->add(e.name);
      if (variant == 1) {
        for (const WebWord& w : WEB_WORDS) l->add(w.name);
      }
      return;
    case VAR_FLOAT:
      add_cardinals(l);
      l->add(POINT_WORD);
      return;
    case VAR_MONEY:
      add_cardinals(l);
      l->add(AND_WORD);
      add_currency(l, variant == 1);
      return;
    case VAR_NUMBER_ES_F:
    case VAR_NUMBER_ES_M:
    case VAR_NUMBER_ES_T:
      add_cardinals(l);
      return;
    case VAR_NUMERAL_ES_F:
    case VAR_NUMERAL_ES_M:
      add_cardinals(l);
      add_ordinals(l);
      return;
    default:
      return;
  }
}

// Every slot type and the variants that change what it can say.
constexpr struct {
  int32_t type;
  int32_t variant;
} ALL_SLOTS[] = {
    {VAR_DIGITS, 0},      {VAR_DATE, 0},        {VAR_TIME, 0},        {VAR_TIME, 1},
    {VAR_ANNOUNCE, 0},    {VAR_SPELL, 1},       {VAR_FLOAT, 0},       {VAR_MONEY, 1},
    {VAR_NUMERAL_ES_M, 0},
};

}  // namespace

std::vector<std::string> prompt_vocabulary(int32_t) {
  NameList l;
  for (const auto& s : ALL_SLOTS) add_slot(&l, s.type, s.variant);
  return l.take();
}

std::vector<std::string> slot_vocabulary(int32_t type, int32_t variant, int32_t) {
  NameList l;
  add_slot(&l, type, variant);
  return l.take();
}

bool vocabulary_from_name(std::string_view name, int32_t* vocabulary) {
  *vocabulary = 0;
  return name.empty();
}

std::string_view vocabulary_name(int32_t) { return {}; }

std::vector<std::string> extra_prompts(int32_t) { return {}; }

}  // namespace en_us

// Whole numbers in the extended vocabulary; see numbers_es_mx_2.h. A group of three digits is
// read by its place: the units group in the number's own form, the thousands group feminine in
// form F and masculine ("un", "veintiun") otherwise, the millions and billions groups always
// masculine, since millon and mil millones are masculine nouns.
#include "lang_es_mx/numbers_es_mx_2.h"

#include "engine/language_support.h"
#include "lang_es_mx/words.h"

namespace es_mx {

namespace {

struct GroupForm {
  NumberForm units;      // the letter of 1 and 21
  bool feminine_hundreds;  // doscientas ... novecientas
};

GroupForm units_group(NumberForm form) { return {form, form == NumberForm::F}; }
GroupForm thousands_group(NumberForm form) {
  return {form == NumberForm::F ? NumberForm::F : NumberForm::M, form == NumberForm::F};
}
constexpr GroupForm MILLIONS_GROUP = {NumberForm::M, false};

void say_hundred(std::string* text, uint32_t h, uint32_t r, bool feminine) {
  if (h == 1) {
    append_prompt(text, r == 0 ? HUNDREDS_M_NAMES[0].view() : CIENTO_WORD);
  } else if (feminine) {
    append_prompt(text, HUNDREDS_F_CARDINAL_NAMES[h - FIRST_FEMININE_HUNDRED].view());
  } else {
    append_prompt(text, HUNDREDS_M_NAMES[h - 1].view());
  }
}

// One cardinal group of 1 to 999.
void say_cardinal_group(std::string* text, uint32_t value, GroupForm g) {
  const uint32_t h = value / 100;
  const uint32_t r = value % 100;
  if (h > 0) say_hundred(text, h, r, g.feminine_hundreds);
  say_below_hundred(text, r, g.units);
}

// The last group as an ordinal numeral: the hundreds take the numeral's gender (form T, which
// only the first day of a month reaches, takes the masculine ones).
void say_numeral_group(std::string* text, uint32_t value, NumberForm form) {
  const uint32_t h = value / 100;
  const uint32_t r = value % 100;
  if (h > 0) {
    const auto& hundreds = form == NumberForm::F ? HUNDREDS_F_NAMES : HUNDREDS_M_NUMERAL_NAMES;
    append_prompt(text, hundreds[h - 1].view());
  }
  if (r > 0) append_prompt(text, NUMERAL_NAMES[form_index(form)][r - 1].view());
}

size_t ordinal_gender(NumberForm form) { return form == NumberForm::F ? 0 : 1; }

void say_cardinal(std::string* text, const NumberGroups& groups, NumberForm form);

// An ordinal numeral of a thousand or more, as the academies write it: the count of millions
// before millonesimo and the count of thousands before milesimo are cardinal and masculine
// (dos millonesimo, veintiun milesimo: dosmillonesimo, veintiunmilesimo, each spoken as one
// word), one million and one thousand are the ordinal alone (millonesima, milesima), and the
// last group is the ordinal of its own gender: 2005 is dosmilesimo quinto.
void say_large_numeral(std::string* text, const NumberGroups& groups, NumberForm form) {
  const auto [billions, millions, thousands, units] = groups;
  const uint64_t count_of_millions = uint64_t{billions} * 1000 + millions;
  if (count_of_millions > 0) {
    if (count_of_millions >= 2) say_cardinal(text, split_groups(count_of_millions), NumberForm::M);
    append_prompt(text, MILLIONTH_NAMES[ordinal_gender(form)]);
  }
  if (thousands > 0) {
    if (thousands >= 2) say_cardinal_group(text, thousands, MILLIONS_GROUP);
    append_prompt(text, THOUSANDTH_NAMES[ordinal_gender(form)]);
  }
  if (units > 0) say_numeral_group(text, units, form);
}

void say_cardinal(std::string* text, const NumberGroups& groups, NumberForm form) {
  const auto [billions, millions, thousands, units] = groups;
  if (billions > 0) {
    // One billion is "mil millones"; with millions after it the thousand word joins them:
    // 2,147,000,000 is "dos mil ciento cuarenta y siete millones".
    if (billions >= 2) say_cardinal_group(text, billions, MILLIONS_GROUP);
    if (millions > 0) {
      append_prompt(text, THOUSAND_WORD);
      say_cardinal_group(text, millions, MILLIONS_GROUP);
      append_prompt(text, MILLION_WORDS[1]);
    } else {
      append_prompt(text, BILLION_WORDS[billions >= 2 ? 1 : 0]);
    }
  } else if (millions > 0) {
    say_cardinal_group(text, millions, MILLIONS_GROUP);
    append_prompt(text, MILLION_WORDS[millions >= 2 ? 1 : 0]);
  }
  if (thousands > 0) {
    if (thousands >= 2) say_cardinal_group(text, thousands, thousands_group(form));
    append_prompt(text, THOUSAND_WORD);
  }
  if (units > 0) say_cardinal_group(text, units, units_group(form));
}

}  // namespace

void say_number_es_mx_2(std::string* text, const NumberGroups& groups, bool numeral,
                        NumberForm form) {
  if (!numeral) {
    say_cardinal(text, groups, form);
  } else if (groups.billions > 0 || groups.millions > 0 || groups.thousands > 0) {
    say_large_numeral(text, groups, form);
  } else {
    say_numeral_group(text, groups.units, form);
  }
}

}  // namespace es_mx

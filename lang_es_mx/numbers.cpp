// Spanish cardinal numbers and ordinal numerals. A number is read in groups of three digits:
// billions, millions and thousands stay cardinal; only the last group can be a numeral.
#include "lang_es_mx/numbers.h"

#include "engine/language_support.h"
#include "lang_es_mx/numbers_es_mx_2.h"
#include "lang_es_mx/whole_number.h"
#include "lang_es_mx/words.h"
#include "langpack/var_types.h"

using namespace es_mx;

int tts_grammatical_number(int32_t count) { return count == 1 ? 1 : 2; }

namespace {

// The prompt of a unit below 30 that is spoken as one word.
std::string_view unit_name(uint32_t u, NumberForm form) {
  if (u == 1) return ONE_NAMES[form_index(form)];
  if (u == 21) return TWENTY_ONE_NAMES[form_index(form)];
  return CARDINAL_NAMES[u].view();
}

}  // namespace

NumberGroups es_mx::split_groups(uint64_t value) {
  return {static_cast<uint32_t>(value / 1000000000u),
          static_cast<uint32_t>((value % 1000000000u) / 1000000u),
          static_cast<uint32_t>((value % 1000000u) / 1000u), static_cast<uint32_t>(value % 1000u)};
}

void es_mx::say_below_hundred(std::string* text, uint32_t value, NumberForm form) {
  // 1 to 29 each have a prompt of their own; from 30 on the tens and units are joined by "and".
  uint32_t u = value;
  if (value >= FIRST_SPLIT_TENS * 10) {
    append_prompt(text, TENS_NAMES[value / 10 - FIRST_SPLIT_TENS].view());
    u = value % 10;
    if (u == 0) return;
    append_prompt(text, AND_WORD);
  }
  if (u > 0) append_prompt(text, unit_name(u, form));
}

void tts_say_hundreds(std::string* text, uint32_t value, bool numeral, NumberForm form) {
  value %= 1000;  // one group; keeps every table index in range whatever the caller passes
  const uint32_t h = value / 100;
  const uint32_t r = value % 100;
  if (numeral) {
    if (h > 0) {
      const auto& hundreds = form == NumberForm::F ? HUNDREDS_F_NAMES : HUNDREDS_M_NAMES;
      append_prompt(text, hundreds[h - 1].view());
    }
    if (r > 0) append_prompt(text, NUMERAL_NAMES[form_index(form)][r - 1].view());
    return;
  }
  if (h > 0) append_prompt(text, HUNDREDS_M_NAMES[h - 1].view());
  say_below_hundred(text, r, form);
}

void tts_say_number(std::string* text, uint32_t value, bool numeral, NumberForm form,
                    Vocabulary vocabulary) {
  if (value == 0) {
    append_prompt(text, CARDINAL_NAMES[0].view());
    return;
  }
  const NumberGroups g = split_groups(value);
  if (vocabulary == Vocabulary::ES_MX_2) {
    say_number_es_mx_2(text, g, numeral, form);
    return;
  }
  const auto [billions, millions, thousands, units] = g;
  if (billions > 0) {
    tts_say_hundreds(text, billions, false, form);
    append_prompt(text, BILLION_WORDS[billions >= 2 ? 1 : 0]);
  }
  if (millions > 0) {
    tts_say_hundreds(text, millions, false, form);
    append_prompt(text, MILLION_WORDS[millions >= 2 ? 1 : 0]);
  }
  if (thousands > 0) {
    // One thousand is the thousand word alone.
    if (thousands >= 2) tts_say_hundreds(text, thousands, false, form);
    append_prompt(text, THOUSAND_WORD);
  }
  if (units > 0) tts_say_hundreds(text, units, numeral, form);
}

void tts_say_signed_number(std::string* text, const std::string& value, bool numeral,
                           NumberForm form, Vocabulary vocabulary) {
  if (is_blank_text(value)) {
    *text = value;
    return;
  }
  std::string out;
  // Only the very first character gives a sign word; " -5" is read as 5.
  if (value[0] == '+') append_prompt(&out, PLUS_WORD);
  if (value[0] == '-') append_prompt(&out, MINUS_WORD);
  say_magnitude(&out, parse_whole_text(value), numeral, form, vocabulary);
  *text = std::move(out);
}

namespace {

struct EsNumberType {
  int32_t type;
  NumberForm form;
  bool numeral;
};
constexpr EsNumberType ES_NUMBER_TYPES[] = {
    {VAR_NUMBER_ES_F, NumberForm::F, false}, {VAR_NUMBER_ES_M, NumberForm::M, false},
    {VAR_NUMBER_ES_T, NumberForm::T, false}, {VAR_NUMERAL_ES_F, NumberForm::F, true},
    {VAR_NUMERAL_ES_M, NumberForm::M, true},
};

const EsNumberType* find_es_number_type(int32_t type) {
  for (const EsNumberType& row : ES_NUMBER_TYPES) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

// The extended vocabulary's reading of the number types. An ordinal numeral counts from the
// first: a numeral of 0 or below names no place, so nothing is said and the caller reports the
// value; "+" before a numeral is not spoken (el +3 is el tercero). A count before its noun (forms
// F and M) takes "de" after whole millions: un millon de llamadas.
void say_es_number_es_mx_2(int32_t mode, std::string* text, const std::string& value,
                           const EsNumberType& row) {
  const WholeText whole = parse_whole_text(value);
  if (row.numeral && (whole.negative || whole.digits.empty())) {
    text->clear();
    return;
  }
  if (mode == 1) {
    *text = value;
    return;
  }
  if (row.numeral) {
    text->clear();
    say_magnitude(text, whole, true, row.form, Vocabulary::ES_MX_2);
    return;
  }
  tts_say_signed_number(text, value, false, row.form, Vocabulary::ES_MX_2);
  if (row.form != NumberForm::T && is_whole_millions(whole)) append_prompt(text, DE_WORD);
}

}  // namespace

void tts_say_es_number(int32_t mode, std::string* text, const std::string& value, int32_t type,
                       Vocabulary vocabulary) {
  const EsNumberType* row = find_es_number_type(type);
  if (vocabulary == Vocabulary::ES_MX_2 && row != nullptr && !is_blank_text(value)) {
    say_es_number_es_mx_2(mode, text, value, *row);
    return;
  }
  if (mode == 1) {
    *text = value;
    return;
  }
  if (row == nullptr) return;  // not a Spanish number type: the text is left as it is
  tts_say_signed_number(text, value, row->numeral, row->form, vocabulary);
}

int32_t tts_is_es_number_type(int32_t type) {
  return find_es_number_type(type) != nullptr ? type : 0;
}

bool es_mx::es_number_type_reading(int32_t type, NumberForm* form, bool* numeral) {
  const EsNumberType* row = find_es_number_type(type);
  if (row == nullptr) return false;
  *form = row->form;
  *numeral = row->numeral;
  return true;
}

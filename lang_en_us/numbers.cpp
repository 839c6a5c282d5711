// US English cardinals, ordinals and years; see numbers.h.
#include "lang_en_us/numbers.h"

#include <vector>

#include "lang_en_us/words.h"
#include "langpack/var_types.h"

namespace en_us {

namespace {

using Names = std::vector<std::string_view>;

// The names of one group of three digits (1 to 999).
void group_names(uint32_t v, Names* out) {
  const uint32_t h = v / 100;
  const uint32_t r = v % 100;
  if (h > 0) {
    out->push_back(UNIT_NAMES[h]);
    out->push_back(HUNDRED_WORD);
  }
  if (r == 0) return;
  if (r < UNIT_NAMES.size()) {
    out->push_back(UNIT_NAMES[r]);
    return;
  }
  out->push_back(TENS_NAMES[r / 10 - FIRST_TENS]);
  if (r % 10 != 0) out->push_back(UNIT_NAMES[r % 10]);
}

void cardinal_names(uint64_t value, Names* out) {
  if (value == 0) {
    out->push_back(UNIT_NAMES[0]);
    return;
  }
  for (const Scale& s : SCALES) {
    const uint64_t g = value / s.value % 1000;
    if (g == 0) continue;
    group_names(static_cast<uint32_t>(g), out);
    out->push_back(s.cardinal);
  }
  if (value % 1000 != 0) group_names(static_cast<uint32_t>(value % 1000), out);
}

// The ordinal of a cardinal word; the word itself when it has none (zero).
std::string_view ordinal_of(std::string_view name) {
  for (size_t i = 1; i < UNIT_NAMES.size(); ++i) {
    if (UNIT_NAMES[i] == name) return UNIT_ORDINAL_NAMES[i];
  }
  for (size_t i = 0; i < TENS_NAMES.size(); ++i) {
    if (TENS_NAMES[i] == name) return TENS_ORDINAL_NAMES[i];
  }
  if (name == HUNDRED_WORD) return HUNDRED_ORDINAL_WORD;
  for (const Scale& s : SCALES) {
    if (s.cardinal == name) return s.ordinal;
  }
  return name;
}

void append_names(std::string* text, const Names& names) {
  for (std::string_view n : names) append_prompt(text, n);
}

}  // namespace

int grammatical_number(int32_t count) { return count == 1 ? 1 : 2; }

void say_number(std::string* text, uint64_t value, bool ordinal) {
  Names names;
  cardinal_names(value, &names);
  if (ordinal) names.back() = ordinal_of(names.back());
  append_names(text, names);
}

void say_magnitude(std::string* text, const WholeText& whole, bool ordinal) {
  if (whole.fits && whole.value <= NUMBER_MAX) {
    say_number(text, whole.value, ordinal);
    return;
  }
  for (char c : whole.digits) append_prompt(text, UNIT_NAMES[static_cast<size_t>(c - '0')]);
}

void say_sign(std::string* text, std::string_view value) {
  if (value[0] == '+') append_prompt(text, PLUS_WORD);
  if (value[0] == '-') append_prompt(text, MINUS_WORD);
}

void say_signed_number(std::string* text, const std::string& value, bool ordinal) {
  if (is_blank_text(value)) {
    *text = value;
    return;
  }
  std::string out;
  say_sign(&out, value);
  say_magnitude(&out, parse_whole_text(value), ordinal);
  *text = std::move(out);
}

void say_year(std::string* text, uint64_t year) {
  const uint64_t century = year / 100;
  const uint64_t rest = year % 100;
  if (year < 1000 || year > 9999 || (century == 20 && rest < 10)) {
    say_number(text, year, false);
    return;
  }
  say_number(text, century, false);
  if (rest == 0) {
    append_prompt(text, HUNDRED_WORD);
  } else {
    if (rest < 10) append_prompt(text, OH_WORD);
    say_number(text, rest, false);
  }
}

void say_number_type(int32_t mode, std::string* text, const std::string& value, int32_t type,
                     int32_t) {
  if (mode == 1) {
    *text = value;
    return;
  }
  // Another language's number type speaks nothing here.
  if (number_type(type) == 0) {
    text->clear();
    return;
  }
  say_signed_number(text, value, type == VAR_NUMERAL_ES_F || type == VAR_NUMERAL_ES_M);
}

int32_t number_type(int32_t type) {
  return type >= VAR_NUMBER_ES_F && type <= VAR_NUMERAL_ES_M ? type : 0;
}

}  // namespace en_us

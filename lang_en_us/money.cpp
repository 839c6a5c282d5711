// Decimal numbers and money; see money.h.
#include "lang_en_us/money.h"

#include <string_view>

#include "engine/language_support.h"
#include "lang_en_us/numbers.h"
#include "lang_en_us/words.h"
#include "platform/text.h"

namespace en_us {

namespace {

constexpr int32_t LOCALE_VARIANT = 1;

// A currency word, with "_" and the locale after it in the locale reading ("cur1S_en-uk").
std::string currency_word(std::string_view word, bool locale, const std::string& name) {
  std::string out(word);
  if (locale) {
    out += '_';
    out += name;
  }
  return out;
}

// The amount rounded to cents as it is written (the composer writes six decimals), a third
// decimal of 5 or more rounding away from zero: 0.125 gives 0.13, 9.999 gives 10.00. units gets
// the whole part's digits (sign left out), cents the two decimals.
void round_to_cents(const std::string& value, std::string* units, std::string* cents) {
  auto digit_at = [&](size_t i) {
    return i < value.size() && text_is_digit(static_cast<unsigned char>(value[i]));
  };
  size_t i = 0;
  while (i < value.size() && text_is_space(static_cast<unsigned char>(value[i]))) ++i;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  // The whole part's digits, then exactly two decimals (missing ones are 0), then the third.
  std::string digits;
  while (digit_at(i)) digits.push_back(value[i++]);
  if (digits.empty()) digits = "0";
  const size_t whole = digits.size();
  const bool point = i < value.size() && value[i] == '.';
  size_t d = point ? i + 1 : value.size();
  for (int k = 0; k < 2; ++k) digits.push_back(digit_at(d) ? value[d++] : '0');
  const char third = digit_at(d) ? value[d] : '0';
  size_t units_size = whole;
  if (third >= '5') {
    size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0) {
      digits.insert(digits.begin(), '1');
      ++units_size;
    } else {
      ++digits[k - 1];
    }
  }
  *units = digits.substr(0, units_size);
  *cents = digits.substr(units_size);
}

}  // namespace

void say_decimal(int32_t, int32_t, std::string* text, const std::string& value, int32_t) {
  if (is_blank_text(value)) {
    *text = value;
    return;
  }
  std::string out;
  if (value[0] == '+') append_prompt(&out, PLUS_WORD);
  if (value[0] == '-') append_prompt(&out, MINUS_WORD);
  const size_t point = value.find('.');
  say_magnitude(&out, parse_whole_text(value.substr(0, point)), false);
  if (point != std::string::npos) {
    append_prompt(&out, POINT_WORD);
    bool any = false;
    for (size_t i = point + 1; i < value.size(); ++i) {
      const char c = value[i];
      if (!text_is_digit(static_cast<unsigned char>(c))) break;
      append_prompt(&out, UNIT_NAMES[static_cast<size_t>(c - '0')]);
      any = true;
    }
    if (!any) append_prompt(&out, UNIT_NAMES[0]);
  }
  *text = std::move(out);
}

void say_money(int32_t, int32_t variant, std::string* text, const std::string& value,
               const std::string& language_system_name, int32_t) {
  if (is_blank_text(value)) {
    *text = value;
    return;
  }
  const bool locale = variant == LOCALE_VARIANT && language_system_name != HOME_LANGUAGE_SYSTEM;
  const bool has_point = value.find('.') != std::string::npos;
  std::string units_text = value;
  std::string cents_text;
  if (has_point) round_to_cents(value, &units_text, &cents_text);
  const WholeText units = parse_whole_text(units_text);
  const int32_t cents = has_point ? text_to_int(cents_text) : 0;
  const bool units_zero = units.fits && units.value == 0;

  std::string out;
  // An amount that rounds to nothing has no sign: -0.001 is "zero dollars".
  if (value[0] == '-' && (!units_zero || cents > 0)) append_prompt(&out, MINUS_WORD);
  const bool say_units = !units_zero || cents == 0;
  if (say_units) {
    say_magnitude(&out, units, false);
    const bool one = units.fits && units.value == 1;
    append_prompt(&out, currency_word(MAIN_CURRENCY_WORDS[one ? 0 : 1], locale,
                                      language_system_name));
  }
  if (cents > 0) {
    if (say_units) append_prompt(&out, AND_WORD);
    say_number(&out, static_cast<uint32_t>(cents), false);
    append_prompt(&out, currency_word(SUB_CURRENCY_WORDS[grammatical_number(cents) - 1], locale,
                                      language_system_name));
  }
  *text = std::move(out);
}

}  // namespace en_us

// Decimal numbers ("point", the zeros that open the fraction, then the rest of the fraction as
// one number) and amounts of money rounded to hundredths with their currency words. With
// variant 1 and a language system other than the home one, the currency words carry the
// locale's name and the number forms follow the locale table.
#include "lang_es_mx/money.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "lang_es_mx/numbers.h"
#include "lang_es_mx/prompt_text.h"
#include "lang_es_mx/whole_number.h"
#include "lang_es_mx/words.h"
#include "platform/text.h"

using namespace es_mx;

// ---- Decimal numbers.

void tts_say_decimal(int32_t /*mode*/, int32_t /*variant*/, std::string* text,
                     const std::string& value, Vocabulary vocabulary) {
  // Both parts are read in form T whatever the variant.
  if (is_blank_text(value)) {
    *text = value;
    return;
  }
  std::string out;
  if (value[0] == '+') append_prompt(&out, PLUS_WORD);
  if (value[0] == '-') append_prompt(&out, MINUS_WORD);
  const std::string_view all(value);
  const size_t point = all.find('.');
  say_magnitude(&out, parse_whole(all.substr(0, point)), false, NumberForm::T, vocabulary);
  if (point != std::string_view::npos) {
    const std::string_view fraction_text = all.substr(point + 1);
    const WholeText fraction = parse_whole(fraction_text);
    append_prompt(&out, POINT_WORD);
    // The zeros that open a non-zero fraction are spoken one by one: 3.05 is not 3.5.
    if (!fraction.digits.empty()) {
      for (size_t i = 0; i < fraction_text.size() && fraction_text[i] == '0'; ++i) {
        append_prompt(&out, CARDINAL_NAMES[0].view());
      }
    }
    say_magnitude(&out, fraction, false, NumberForm::T, vocabulary);
  }
  *text = std::move(out);
}

// ---- Money.

namespace {

// The units and cents of an amount at two decimals. The binary value is first expanded to 17
// significant decimal digits, then a third decimal of 5 or more rounds away from zero: 0.125
// gives 0.13 (rounding the exact binary value half to even would give 0.12), 2.675, stored as
// 2.67499999999999982, gives 2.67, and 9.999 carries into 10.00. units_digits holds the whole
// part's digits, cents_digits exactly two digits.
struct Hundredths {
  std::string units_digits;
  std::string cents_digits;
};

Hundredths round_to_hundredths(double magnitude) {
  Hundredths h;
  char buf[64];
  // "d.dddddddddddddddde[+-]XX": 17 significant digits and the decimal exponent.
  const int n = std::snprintf(buf, sizeof buf, "%.16e", magnitude);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buf ||
      !text_is_digit(static_cast<unsigned char>(buf[0]))) {
    h.units_digits = "0";
    h.cents_digits = "00";
    return h;
  }
  constexpr int SIG = 17;
  char sig[SIG];
  sig[0] = buf[0];
  for (int k = 1; k < SIG; ++k) sig[k] = buf[k + 1];  // skip the point
  const int exponent = static_cast<int>(text_to_int(std::string_view(buf + SIG + 2)));
  auto digit_at = [&](int power) -> char {  // the digit of 10^power
    const int k = exponent - power;
    return (k >= 0 && k < SIG) ? sig[k] : '0';
  };
  // Whole part, two decimals, then the digit that decides the rounding.
  std::string digits;
  for (int p = exponent > 0 ? exponent : 0; p >= -2; --p) digits.push_back(digit_at(p));
  if (digit_at(-3) >= '5') {
    size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] != '9') {
        ++digits[i];
        break;
      }
      digits[i] = '0';
      if (i == 0) digits.insert(digits.begin(), '1');
    }
  }
  h.units_digits = digits.substr(0, digits.size() - 2);
  h.cents_digits = digits.substr(digits.size() - 2);
  return h;
}

// The units and cents of an amount written with a point.
Hundredths amount_hundredths(std::string_view value) {
  size_t i = 0;
  while (i < value.size() && text_is_space(static_cast<unsigned char>(value[i]))) ++i;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  const size_t begin = i;
  while (i < value.size() && text_is_digit(static_cast<unsigned char>(value[i]))) ++i;
  const std::string_view whole = value.substr(begin, i - begin);
  std::string_view fraction;
  if (i < value.size() && value[i] == '.') {
    const size_t f = ++i;
    while (i < value.size() && text_is_digit(static_cast<unsigned char>(value[i]))) ++i;
    fraction = value.substr(f, i - f);
  }
  if (whole.empty() && fraction.empty()) return round_to_hundredths(0.0);
  double magnitude = 0.0;
  const auto r =
      std::from_chars(value.data() + begin, value.data() + i, magnitude, std::chars_format::fixed);
  if (r.ec == std::errc::result_out_of_range) {
    if (whole.find_first_not_of('0') == std::string_view::npos) return round_to_hundredths(0.0);
    // Beyond the range of a double: keep the digits as written, the cents cut to two.
    Hundredths h;
    h.units_digits = std::string(whole);
    h.cents_digits = std::string(fraction.substr(0, 2));
    h.cents_digits.resize(2, '0');
    return h;
  }
  return round_to_hundredths(magnitude);
}

// The row of the locale table for a language system name; nullptr reads both amounts in M.
const CurrencyLocale* find_currency_locale(const std::string& name) {
  for (const CurrencyLocale& row : CURRENCY_LOCALE_TABLE) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

void say_amount(std::string* out, const WholeText& amount, bool main_unit, bool locale,
                const std::string& language_system_name, Vocabulary vocabulary) {
  if (amount.fits) {
    tts_say_currency_amount(out, amount.value, main_unit, locale, language_system_name,
                            vocabulary);
  } else {
    say_magnitude(out, amount, false, NumberForm::M, vocabulary);
  }
}

// Whole millions (and mil millones) take "de" before the currency word in the extended
// vocabulary: un millon de pesos, but un millon doscientos mil pesos.
bool takes_de(const WholeText& amount, Vocabulary vocabulary) {
  constexpr uint32_t MILLION = 1000000;
  return vocabulary == Vocabulary::ES_MX_2 && amount.fits && amount.value >= MILLION &&
         amount.value % MILLION == 0;
}

void say_currency_word(std::string* out, const std::array<std::string_view, 2>& words,
                       const WholeText& amount, bool locale, const std::string& name) {
  const std::string_view word = words[tts_grammatical_number(count_of(amount)) == 1 ? 0 : 1];
  if (!locale) {
    append_prompt(out, word);
    return;
  }
  append_prompt(out, locale_currency_name(word, name));
}

}  // namespace

void tts_say_currency_amount(std::string* text, uint32_t amount, bool main_unit, bool locale,
                             const std::string& language_system_name, Vocabulary vocabulary) {
  NumberForm form = NumberForm::M;
  if (locale) {
    if (const CurrencyLocale* row = find_currency_locale(language_system_name)) {
      form = main_unit ? row->main_form : row->sub_form;
    }
  }
  tts_say_number(text, amount, false, form, vocabulary);
}

void tts_say_money(int32_t /*mode*/, int32_t variant, std::string* text, const std::string& value,
                   const std::string& language_system_name, Vocabulary vocabulary) {
  if (is_blank_text(value)) {
    *text = value;
    return;
  }
  const bool negative = value[0] == '-';
  // Any name but the home one switches the locale reading on and is appended as written; a
  // name the prompt loader refuses gives a missing recording, as for any other prompt.
  const bool locale = variant == 1 && language_system_name != HOME_LANGUAGE_SYSTEM;
  const bool has_point = value.find('.') != std::string::npos;

  WholeText units;
  WholeText cents;
  Hundredths rounded;
  if (has_point) {
    rounded = amount_hundredths(value);
    units = parse_whole(rounded.units_digits);
    cents = parse_whole(rounded.cents_digits);
  } else {
    units = parse_whole(value);
  }

  std::string out;
  if (negative) append_prompt(&out, NEGATIVE_BALANCE_WORD);
  say_amount(&out, units, true, locale, language_system_name, vocabulary);
  if (takes_de(units, vocabulary)) append_prompt(&out, DE_WORD);
  say_currency_word(&out, MAIN_CURRENCY_WORDS, units, locale, language_system_name);
  if (has_point) {
    say_amount(&out, cents, false, locale, language_system_name, vocabulary);
    say_currency_word(&out, SUB_CURRENCY_WORDS, cents, locale, language_system_name);
  }
  *text = std::move(out);
}

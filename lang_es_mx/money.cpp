// Decimal numbers ("point", the zeros that open the fraction, then the rest of the fraction as
// one number) and amounts of money rounded to hundredths with their currency words. With
// variant 1 and a language system other than the home one, the currency words carry the
// locale's name and the number forms follow the locale table.
#include "lang_es_mx/money.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/language_support.h"
#include "lang_es_mx/numbers.h"
#include "lang_es_mx/whole_number.h"
#include "lang_es_mx/words.h"
#include "platform/text.h"

using namespace es_mx;

// ---- Decimal numbers.

namespace {

// The extended vocabulary reads a fraction of up to this many digits as one number (punto
// veinticinco, punto ciento veinticinco) and a longer one digit by digit.
constexpr size_t FRACTION_NUMBER_DIGITS = 3;

size_t fraction_digit_count(std::string_view fraction) {
  size_t n = 0;
  while (n < fraction.size() && text_is_digit(static_cast<unsigned char>(fraction[n]))) ++n;
  return n;
}

}  // namespace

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
  say_magnitude(&out, parse_whole_text(all.substr(0, point)), false, NumberForm::T, vocabulary);
  if (point != std::string_view::npos) {
    const std::string_view fraction_text = all.substr(point + 1);
    const WholeText fraction = parse_whole_text(fraction_text);
    const size_t digit_count = fraction_digit_count(fraction_text);
    // A point with no digit after it (3.) is the whole number alone.
    if (vocabulary == Vocabulary::ES_MX_2 && digit_count == 0 && !all.substr(0, point).empty()) {
      *text = std::move(out);
      return;
    }
    append_prompt(&out, POINT_WORD);
    if (vocabulary == Vocabulary::ES_MX_2 && digit_count > FRACTION_NUMBER_DIGITS) {
      // A long fraction is said digit by digit: punto uno cuatro uno cinco nueve.
      for (char c : fraction_text.substr(0, digit_count)) {
        append_prompt(&out, DIGIT_PROMPTS[static_cast<size_t>(c - '0')]);
      }
      *text = std::move(out);
      return;
    }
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

// The units and cents of an amount at two decimals in the base vocabulary. The binary value is
// first expanded to 17 significant decimal digits, then a third decimal of 5 or more rounds away
// from zero: 0.125 gives 0.13 (rounding the exact binary value half to even would give 0.12),
// 2.675, stored as 2.67499999999999982, gives 2.67, and 9.999 carries into 10.00.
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
  if (digit_at(-3) >= '5') add_one_to_digits(&digits);
  h.units_digits = digits.substr(0, digits.size() - 2);
  h.cents_digits = digits.substr(digits.size() - 2);
  return h;
}

// The units and cents of an amount written with a point.
Hundredths amount_hundredths(std::string_view value) {
  const auto [begin, end, whole, fraction] = split_written_amount(value);
  if (whole.empty() && fraction.empty()) return round_to_hundredths(0.0);
  double magnitude = 0.0;
  const auto r = std::from_chars(value.data() + begin, value.data() + end, magnitude,
                                 std::chars_format::fixed);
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

// The extended vocabulary's hundredths follow the digits the caller wrote. The composer hands
// the amount on with six decimals of its binary value ("2.675" as "2.675000", a large amount
// with binary noise in its last decimals); the shortest decimal text that reads back as the
// same binary value is the amount as written whenever it was written with at most 15
// significant digits, and is rounded as written.
Hundredths written_hundredths(std::string_view value) {
  const WrittenAmount written = split_written_amount(value);
  std::string_view whole = written.whole;
  std::string_view fraction = written.fraction;
  double magnitude = 0.0;
  char shortest[64];
  const auto parsed = std::from_chars(value.data() + written.begin, value.data() + written.end,
                                      magnitude, std::chars_format::fixed);
  if (parsed.ec == std::errc() && magnitude < 1e15) {
    const auto printed = std::to_chars(shortest, shortest + sizeof shortest, magnitude,
                                       std::chars_format::fixed);
    if (printed.ec == std::errc()) {
      const std::string_view text(shortest, static_cast<size_t>(printed.ptr - shortest));
      const size_t point = text.find('.');
      whole = text.substr(0, point);
      fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    }
  }
  return round_written_hundredths(whole, fraction);
}

// The units and cents of an amount: an amount written with a point is rounded to hundredths by
// round (into *rounded, which *units and *cents view); a whole amount is its units alone, with
// no cents digits.
void amount_parts(const std::string& value, Hundredths (*round)(std::string_view),
                  Hundredths* rounded, WholeText* units, WholeText* cents) {
  if (value.find('.') == std::string::npos) {
    *units = parse_whole_text(value);
    return;
  }
  *rounded = round(value);
  *units = parse_whole_text(rounded->units_digits);
  *cents = parse_whole_text(rounded->cents_digits);
}

// The row of the locale table for a language system name; nullptr reads both amounts in M.
const CurrencyLocale* find_currency_locale(const std::string& name) {
  for (const CurrencyLocale& row : CURRENCY_LOCALE_TABLE) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// The form of one amount: the locale table's with the locale reading, M otherwise.
NumberForm currency_form(bool main_unit, bool locale, const std::string& language_system_name) {
  if (locale) {
    if (const CurrencyLocale* row = find_currency_locale(language_system_name)) {
      return main_unit ? row->main_form : row->sub_form;
    }
  }
  return NumberForm::M;
}

// An amount too long to read as a number is spoken digit by digit.
void say_amount(std::string* out, const WholeText& amount, bool main_unit, bool locale,
                const std::string& language_system_name, Vocabulary vocabulary) {
  say_magnitude(out, amount, false, currency_form(main_unit, locale, language_system_name),
                vocabulary);
}

// Whole millions (and mil millones) take "de" before the currency word in the extended
// vocabulary: un millon de pesos, but un millon doscientos mil pesos.
bool takes_de(const WholeText& amount) { return is_whole_millions(amount); }

void say_currency_word(std::string* out, const std::array<std::string_view, 2>& words,
                       const WholeText& amount, bool locale, const std::string& name) {
  const std::string_view word = words[tts_grammatical_number(count_of(amount)) == 1 ? 0 : 1];
  if (!locale) {
    append_prompt(out, word);
    return;
  }
  append_prompt(out, locale_currency_name(word, name));
}

// An amount as the extended vocabulary says it: "con" before the cents, no zero part (1.00 is
// un peso, 0.50 cincuenta centavos, 0 cero pesos), no negative word before an amount that
// rounds to zero, "de" after whole millions, and every amount up to WIDE_NUMBER_LIMIT read as a
// number.
void say_money_es_mx_2(std::string* text, const std::string& value, bool locale,
                       const std::string& name) {
  Hundredths rounded;
  WholeText units;
  WholeText cents;
  amount_parts(value, written_hundredths, &rounded, &units, &cents);
  const bool has_units = !units.digits.empty();
  const bool cents_spoken = !cents.digits.empty();
  const bool units_spoken = has_units || !cents_spoken;

  std::string out;
  if (value[0] == '-' && (has_units || cents_spoken)) append_prompt(&out, NEGATIVE_BALANCE_WORD);
  if (units_spoken) {
    say_amount(&out, units, true, locale, name, Vocabulary::ES_MX_2);
    if (takes_de(units)) append_prompt(&out, DE_WORD);
    say_currency_word(&out, MAIN_CURRENCY_WORDS, units, locale, name);
  }
  if (cents_spoken) {
    if (units_spoken) append_prompt(&out, CON_WORD);
    say_amount(&out, cents, false, locale, name, Vocabulary::ES_MX_2);
    say_currency_word(&out, SUB_CURRENCY_WORDS, cents, locale, name);
  }
  *text = std::move(out);
}

}  // namespace

void tts_say_currency_amount(std::string* text, uint32_t amount, bool main_unit, bool locale,
                             const std::string& language_system_name, Vocabulary vocabulary) {
  tts_say_number(text, amount, false, currency_form(main_unit, locale, language_system_name),
                 vocabulary);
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
  if (vocabulary == Vocabulary::ES_MX_2) {
    say_money_es_mx_2(text, value, locale, language_system_name);
    return;
  }

  Hundredths rounded;
  WholeText units;
  WholeText cents;
  amount_parts(value, amount_hundredths, &rounded, &units, &cents);

  std::string out;
  if (negative) append_prompt(&out, NEGATIVE_BALANCE_WORD);
  say_amount(&out, units, true, locale, language_system_name, vocabulary);
  say_currency_word(&out, MAIN_CURRENCY_WORDS, units, locale, language_system_name);
  if (has_point) {
    say_amount(&out, cents, false, locale, language_system_name, vocabulary);
    say_currency_word(&out, SUB_CURRENCY_WORDS, cents, locale, language_system_name);
  }
  *text = std::move(out);
}

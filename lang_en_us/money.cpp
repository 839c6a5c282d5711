// Decimal numbers and money; see money.h.
#include "lang_en_us/money.h"

#include <string_view>

#include "engine/language_support.h"
#include "lang_en_us/numbers.h"
#include "lang_en_us/words.h"
#include "platform/text.h"

namespace en_us {

namespace {

// The variant that asks for currency words naming the locale; say_money still uses the plain words
// when the language system is the home one.
constexpr int32_t LOCALE_VARIANT = 1;

// A currency word, with "_" and the locale after it in the locale reading ("cur1S_en-uk").
std::string currency_word(std::string_view word, bool locale, const std::string& name) {
  return locale ? locale_currency_name(word, name) : std::string(word);
}

}  // namespace

// The whole part is said as one number and the fraction digit by digit, so zeros in it are kept:
// 12.50 is "twelve point five zero".
void say_decimal(int32_t, int32_t, std::string* text, const std::string& value, int32_t) {
  if (is_blank_text(value)) {
    *text = value;
    return;
  }
  std::string out;
  // The sign is taken from the full text, since a whole part of "-0" has no sign left once it is a
  // number.
  say_sign(&out, value);
  const size_t point = value.find('.');
  // Without a point, find gives npos and substr takes the entire value.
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
    // A point with no digit after it still gets one: "3." is "three point zero".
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
  // Both conditions must hold: the home language keeps the plain currency words even in the locale
  // variant.
  const bool locale = variant == LOCALE_VARIANT && language_system_name != HOME_LANGUAGE_SYSTEM;
  const bool has_point = value.find('.') != std::string::npos;
  // The amount rounded to cents as it is written (the composer writes six decimals): 0.125
  // gives 0.13, 9.999 gives 10.00.
  Hundredths rounded{value, ""};
  // Without a point the value itself serves as the units and the cents stay empty, which is why
  // cents is set to 0 below rather than parsed.
  if (has_point) {
    const WrittenAmount written = split_written_amount(value);
    rounded = round_written_hundredths(written.whole, written.fraction);
  }
  const WholeText units = parse_whole_text(rounded.units_digits);
  const int32_t cents = has_point ? text_to_int(rounded.cents_digits) : 0;
  // The value counts only when it fits, so an amount too large for it is not mistaken for zero.
  const bool units_zero = units.fits && units.value == 0;

  std::string out;
  // An amount that rounds to nothing has no sign: -0.001 is "zero dollars".
  if (value[0] == '-' && (!units_zero || cents > 0)) append_prompt(&out, MINUS_WORD);
  // Zero units are dropped when there are cents: 0.50 is "fifty cents", but 0.00 is still "zero
  // dollars".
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
    // grammatical_number counts from 1 and the word table from 0, so 0.01 takes the first,
    // singular word.
    append_prompt(&out, currency_word(SUB_CURRENCY_WORDS[grammatical_number(cents) - 1], locale,
                                      language_system_name));
  }
  *text = std::move(out);
}

}  // namespace en_us

// The variable handlers and the dispatch table: each prepares its value (splits a date at its
// slashes, an announcement at its bars, rewrites an amount) and calls the verbaliser of its
// type.
#include <charconv>
#include <cstdio>
#include <limits>

#include "config/messages.h"
#include "engine/composer.h"
#include "langpack/var_types.h"
#include "platform/text.h"

namespace {

constexpr std::string_view NOTHING_SPOKEN = " ";
constexpr char DATE_SEPARATOR = '/';
constexpr char FIELD_SEPARATOR = '|';
constexpr size_t OLD_ANNOUNCE_FIELDS = 3;
// The language's number types: the handler passes the type code where others pass the variant.
void compose_language_number(const Request& r, const Verbalisers& v, std::string* text,
                             const std::string& value, int32_t type) {
  v.say_number(r.mode, text, value, type, r.vocabulary);
}

struct DispatchRow {
  int32_t type;
  ComposeHandler handler;
  bool pause;
  bool can_refuse;
};

// Only digit strings are followed by the pause. The time and announcement readings (and the
// language's numbers) of an extended vocabulary refuse a value that cannot be.
constexpr DispatchRow DISPATCH[] = {
    {VAR_DIGITS, compose_digits, true, false},  {VAR_WORD, compose_word, false, false},
    {VAR_DATE, compose_date, false, false},     {VAR_TIME, compose_time, false, true},
    {VAR_WAV, compose_wav, false, false},       {VAR_ANNOUNCE, compose_announce, false, true},
    {VAR_SPELL, compose_spell, false, false},   {VAR_FLOAT, compose_float, false, false},
    {VAR_MONEY, compose_money, false, false},
};

// Decimal value of an amount: optional white space and sign, then digits with at most one
// point; anything else (or nothing) reads as 0.
double decimal_value(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text_is_space(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0;
  if (i < text.size() && text[i] == '-') return 0;  // a second sign
  std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::fixed);
  return negative ? -value : value;
}

}  // namespace

ComposeDispatch compose_dispatch(int32_t type) {
  if (type >= FIRST_LANGUAGE_TYPE) return {compose_language_number, false, true, true};
  for (const DispatchRow& row : DISPATCH) {
    if (row.type == type) return {row.handler, row.pause, false, row.can_refuse};
  }
  return {nullptr, false, false, false};
}

void compose_digits(const Request& r, const Verbalisers& v, std::string* text,
                    const std::string& value, int32_t variant) {
  v.say_digits(r.mode, variant, text, value);
}

void compose_word(const Request&, const Verbalisers&, std::string* text, const std::string& value,
                  int32_t) {
  text->assign(value);
}

void compose_date(const Request& r, const Verbalisers& v, std::string* text,
                  const std::string& value, int32_t variant) {
  text->assign(NOTHING_SPOKEN);
  size_t a = value.find(DATE_SEPARATOR);
  size_t b = value.rfind(DATE_SEPARATOR);
  if (a == std::string::npos || b == a) {
    status_report(*r.log, r.statuses, MSG_WRONG_DATE, TTS_LL_ERR);
    return;
  }
  v.say_date(r.mode, variant, text, value.substr(0, a), value.substr(a + 1, b - a - 1),
             value.substr(b + 1), r.vocabulary, r.clock());
}

void compose_time(const Request& r, const Verbalisers& v, std::string* text,
                  const std::string& value, int32_t variant) {
  v.say_time(r.mode, variant, text, value, r.vocabulary);
}

void compose_wav(const Request&, const Verbalisers&, std::string* text, const std::string& value,
                 int32_t) {
  text->assign(SYSNONE_MARK).append(value);
}

void compose_announce(const Request& r, const Verbalisers& v, std::string* text,
                      const std::string& value, int32_t variant) {
  int32_t counts[ANNOUNCEMENT_COUNTS] = {};
  size_t fields = 0;
  // A count beyond the 32-bit range, which the base vocabulary reads as its largest value.
  bool beyond_counts = false;
  std::string_view rest = value;
  while (!rest.empty()) {
    size_t bar = rest.find(FIELD_SEPARATOR);
    std::string_view field = rest.substr(0, bar);
    if (!field.empty()) {
      if (fields < ANNOUNCEMENT_COUNTS) counts[fields] = text_to_int(field);
      beyond_counts = beyond_counts || text_to_int64(field) > std::numeric_limits<int32_t>::max();
      ++fields;
    }
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  if (fields == OLD_ANNOUNCE_FIELDS) {
    status_report(*r.log, r.statuses, MSG_OLD_ANNOUNCE, TTS_LL_WARN);
  } else if (fields != ANNOUNCEMENT_COUNTS) {
    status_report(*r.log, r.statuses, MSG_WRONG_ANNOUNCE, TTS_LL_ERR);
    text->assign(NOTHING_SPOKEN);
    return;
  }
  if (r.vocabulary != BASE_VOCABULARY && beyond_counts) {
    // No mailbox holds so many: said as its largest count, it would be a number the caller never
    // sent. The empty text refuses the value.
    text->clear();
    return;
  }
  v.say_announcement(r.mode, variant, text, counts, r.vocabulary);
}

void compose_spell(const Request& r, const Verbalisers& v, std::string* text,
                   const std::string& value, int32_t variant) {
  v.say_spelled(r.mode, variant, text, value, r.vocabulary);
}

void compose_float(const Request& r, const Verbalisers& v, std::string* text,
                   const std::string& value, int32_t variant) {
  v.say_decimal(r.mode, variant, text, value, r.vocabulary);
}

std::string normalise_money(const std::string& value) {
  if (value.find('.') == std::string::npos) return value;
  // Any finite double fits: at most 309 integer digits, the sign, the point and six decimals.
  char out[400];
  int n = std::snprintf(out, sizeof out, "%.6f", decimal_value(value));
  if (n < 0 || static_cast<size_t>(n) >= sizeof out) return value;
  return std::string(out, static_cast<size_t>(n));
}

void compose_money(const Request& r, const Verbalisers& v, std::string* text,
                   const std::string& value, int32_t variant) {
  v.say_money(r.mode, variant, text, normalise_money(value), r.language_system_name,
              r.vocabulary);
}

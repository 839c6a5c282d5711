// What every language's verbalisers share: building prompt texts, reading a whole number written
// as text without a range limit, the calendar days around today, and collecting a vocabulary's
// prompt names. Header only: the language libraries use it without linking the engine.
#pragma once

#include <cstdint>
#include <ctime>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/text.h"

// Appends one prompt name, with a blank before it when the text already holds something.
inline void append_prompt(std::string* text, std::string_view name) {
  if (!text->empty() && text->back() != ' ') text->push_back(' ');
  text->append(name);
}

// Appends one prompt name when the text, with the name, its blank and a terminator, stays
// within limit characters; a name that does not fit is left out and the caller goes on.
inline void append_prompt_within(std::string* text, std::string_view name, size_t limit) {
  const size_t blank = text->empty() ? 0 : 1;
  if (text->size() + blank + name.size() + 1 > limit) return;
  append_prompt(text, name);
}

// The prompt names of a prompt text, in order (for tools and tests: the composer cuts them).
inline std::vector<std::string> prompt_text_names(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t begin = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > begin) out.emplace_back(text.substr(begin, i - begin));
  }
  return out;
}

// True for a text that is empty or made of blanks (" ") only; verbalisers hand such a value
// back unchanged.
inline bool is_blank_text(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The most digits of a magnitude that WholeText holds as a value (64 bits hold any 18 digits).
constexpr size_t WHOLE_TEXT_DIGITS = 18;

// A whole number written as text, by the text-to-integer rule but without its range limit.
struct WholeText {
  bool negative = false;
  // The digits after the sign, leading zeros removed; empty for the value 0.
  std::string_view digits;
  // True when the magnitude has at most WHOLE_TEXT_DIGITS digits; value is then the magnitude.
  bool fits = true;
  uint64_t value = 0;
};


// A currency word of a money reading for another locale: "cur1S" of "en-uk" is "cur1S_en-uk".
inline std::string locale_currency_name(std::string_view word, std::string_view locale) {
  std::string name(word);
  name += '_';
  name += locale;
  return name;
}

// An amount as written: white space, an optional sign, the whole digits, and the fraction's
// digits after a point; [begin, end) is the number without its sign.
struct WrittenAmount {
  size_t begin = 0;
  size_t end = 0;
  std::string_view whole;
  std::string_view fraction;
};

inline WrittenAmount split_written_amount(std::string_view value) {
  WrittenAmount a;
  size_t i = 0;
  while (i < value.size() && text_is_space(static_cast<unsigned char>(value[i]))) ++i;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  a.begin = i;
  while (i < value.size() && text_is_digit(static_cast<unsigned char>(value[i]))) ++i;
  a.whole = value.substr(a.begin, i - a.begin);
  if (i < value.size() && value[i] == '.') {
    const size_t f = ++i;
    while (i < value.size() && text_is_digit(static_cast<unsigned char>(value[i]))) ++i;
    a.fraction = value.substr(f, i - f);
  }
  a.end = i;
  return a;
}

// Adds one to the last digit of a digit string, carrying: 199 becomes 200, 99 becomes 100.
inline void add_one_to_digits(std::string* digits) {
  size_t i = digits->size();
  while (i > 0) {
    --i;
    if ((*digits)[i] != '9') {
      ++(*digits)[i];
      return;
    }
    (*digits)[i] = '0';
  }
  digits->insert(digits->begin(), '1');
}

// The units and cents of an amount at two decimals: units_digits holds the whole part's digits
// ("0" for none), cents_digits exactly two digits.
struct Hundredths {
  std::string units_digits;
  std::string cents_digits;
};

// Rounds a written amount to hundredths by its decimal digits: a third decimal of 5 or more
// rounds away from zero, carrying into the units (2.675 is 2.68, 9.995 is 10.00); missing
// decimals are 0.
inline Hundredths round_written_hundredths(std::string_view whole, std::string_view fraction) {
  std::string digits(whole.empty() ? std::string_view("0") : whole);
  for (size_t k = 0; k < 2; ++k) digits.push_back(k < fraction.size() ? fraction[k] : '0');
  if (fraction.size() > 2 && fraction[2] >= '5') add_one_to_digits(&digits);
  return {digits.substr(0, digits.size() - 2), digits.substr(digits.size() - 2)};
}

namespace language_support {

// The hour at which a shifted calendar day is taken: far from any clock change.
constexpr int MIDDAY = 12;

}  // namespace language_support

// Skips leading white space, takes one optional sign and the digits after it, stops at the
// first other character. A text without digits is 0.
inline WholeText parse_whole_text(std::string_view text) {
  WholeText w;
  size_t i = 0;
  while (i < text.size() && text_is_space(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    w.negative = text[i] == '-';
    ++i;
  }
  while (i < text.size() && text[i] == '0') ++i;
  const size_t begin = i;
  while (i < text.size() && text_is_digit(static_cast<unsigned char>(text[i]))) ++i;
  w.digits = text.substr(begin, i - begin);
  if (w.digits.size() > WHOLE_TEXT_DIGITS) {
    w.fits = false;
    return w;
  }
  for (char c : w.digits) w.value = w.value * 10 + static_cast<uint64_t>(c - '0');
  return w;
}

// The local calendar date (and weekday) k calendar days after today's date, taken at midday so
// that a 23- or 25-hour day still lands on the intended date; day 0 when it cannot be computed.
inline LocalTime local_date_after(const LocalTime& today, int k) {
  std::tm tm{};
  tm.tm_year = today.year - 1900;
  tm.tm_mon = today.month - 1;
  tm.tm_mday = today.day + k;
  tm.tm_hour = language_support::MIDDAY;
  tm.tm_isdst = -1;  // let the zone's rules decide
  LocalTime lt;
  if (std::mktime(&tm) == static_cast<std::time_t>(-1)) return lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.weekday = tm.tm_wday;
  return lt;
}

// Where a date stands near today, as a spoken date names it: the search goes one day ahead, the
// current day, then one to six days back. relative is 0, 1 or 2 for tomorrow, today and
// yesterday (the rows of a language's relative words); weekday is the weekday (0 Sunday) of a
// date two to six days back; both are -1 for any other date.
struct NearToday {
  int relative = -1;
  int weekday = -1;
};
inline NearToday date_near_today(const LocalTime& today, int32_t month, int32_t day, int32_t year) {
  constexpr int OFFSETS[] = {1, 0, -1, -2, -3, -4, -5, -6};
  constexpr size_t RELATIVE_ROWS = 3;
  NearToday near;
  for (size_t i = 0; i < std::size(OFFSETS); ++i) {
    const LocalTime lt = local_date_after(today, OFFSETS[i]);
    if (lt.day != day || lt.month != month || lt.year != year) continue;
    if (i < RELATIVE_ROWS) near.relative = static_cast<int>(i);
    else if (lt.weekday >= 0 && lt.weekday < 7) near.weekday = lt.weekday;
    break;
  }
  return near;
}

// The prompt name of a table row that is a name itself. A language whose tables hold rows of
// other kinds gives their names by overloads of prompt_name_of beside the row types.
inline std::string_view prompt_name_of(std::string_view name) { return name; }

// Collects prompt names in first-seen order, each once: a language's verbalisers share many
// names ("and", the digits), and a vocabulary lists each of them once.
class NameList {
 public:
  void add(std::string_view name) {
    if (seen_.insert(std::string(name)).second) names_.emplace_back(name);
  }
  // Adds the name of each row; a row without a name (an empty one) is passed over.
  template <typename Rows>
  void add_all(const Rows& rows) {
    for (const auto& row : rows) {
      const std::string_view name = prompt_name_of(row);
      if (!name.empty()) add(name);
    }
  }
  size_t size() const { return names_.size(); }
  std::vector<std::string> take() { return std::move(names_); }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> names_;
};

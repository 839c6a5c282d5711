// The eight form tests, the classifier's order and the class adjustment table.
#include "engine/classify.h"

#include "engine/limits.h"
#include "langpack/var_types.h"
#include "platform/text.h"

namespace {

bool is_sign(char c) { return c == '+' || c == '-'; }
bool digit(char c) { return text_is_digit(static_cast<unsigned char>(c)); }

struct ClassTest {
  bool (*test)(std::string_view);
  int32_t word_class;
};

// Tried in this order; the first test that holds gives the class ("12" is an integer although
// it is also a word and an announcement).
constexpr ClassTest CLASS_TESTS[] = {
    {is_integer, VAR_INTEGER}, {is_float, VAR_FLOAT},       {is_word, VAR_WORD},
    {is_date, VAR_DATE},       {is_time, VAR_TIME},         {is_announce, VAR_ANNOUNCE},
    {is_wav, VAR_WAV},         {is_ascii, VAR_SPELL},
};

// Wildcards of the adjustment table.
constexpr int32_t ANY_CLASS = -1;
constexpr int32_t ANY_LANGUAGE_NUMBER = -2;  // a slot type the language's number_type gives
constexpr int32_t SLOT_TYPE = -3;      // the result is the slot's own type

struct ClassAdjustment {
  int32_t word_class;
  int32_t slot_type;
  int32_t result;
};

// The first row that applies is used; without one the class stays as it is. A text slot takes
// every class; integers also fill digit, decimal, money and the language's number slots.
constexpr ClassAdjustment CLASS_ADJUSTMENTS[] = {
    {VAR_INTEGER, VAR_DIGITS, VAR_DIGITS},
    {VAR_INTEGER, VAR_FLOAT, VAR_FLOAT},
    {VAR_INTEGER, VAR_MONEY, VAR_MONEY},
    {VAR_FLOAT, VAR_MONEY, VAR_MONEY},
    {VAR_INTEGER, ANY_LANGUAGE_NUMBER, SLOT_TYPE},
    {ANY_CLASS, VAR_SPELL, VAR_SPELL},
};

constexpr int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

bool is_integer(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!digit(text[i]) && !(i == 0 && is_sign(text[i]))) return false;
  }
  return true;
}

bool is_float(std::string_view text) {
  int points = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.') {
      if (++points > 1) return false;
    } else if (!digit(c) && !(i == 0 && is_sign(c))) {
      return false;
    }
  }
  return true;
}

bool is_word(std::string_view text) {
  for (char c : text) {
    if (!text_is_letter(static_cast<unsigned char>(c)) && !digit(c) && c != '-' && c != '_') {
      return false;
    }
  }
  return true;
}

int days_in_month(int32_t month, int32_t year) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) return 29;
  return DAYS_IN_MONTH[month - 1];
}

bool is_date(std::string_view text) {
  if (text.size() > DATE_WORD_LIMIT) return false;
  size_t first = text.find('/');
  if (first == std::string_view::npos) return false;
  size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return false;
  // The year reads up to a third "/", if any: "1/2/3/4" has the year 3.
  int32_t month = text_to_int(text.substr(0, first));
  int32_t day = text_to_int(text.substr(first + 1, second - first - 1));
  int32_t year = text_to_int(text.substr(second + 1));
  return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(month, year);
}

bool is_time(std::string_view text) {
  if (text.size() > TIME_WORD_LIMIT) return false;
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  int32_t minutes = text_to_int(text.substr(colon + 1));
  int32_t hours = text_to_int(text.substr(0, colon));
  return minutes >= 0 && minutes <= 59 && hours >= 0;
}

bool is_announce(std::string_view text) {
  for (char c : text) {
    if (!digit(c) && c != '|') return false;
  }
  return true;
}

bool is_wav(std::string_view text) {
  constexpr std::string_view suffix = ".wav";
  return text.size() > suffix.size() && text.ends_with(suffix);
}

bool is_ascii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 128) return false;
  }
  return true;
}

int32_t classify_word(std::string_view text) {
  for (const ClassTest& t : CLASS_TESTS) {
    if (t.test(text)) return t.word_class;
  }
  return VAR_UNDEFINED;
}

int32_t adjust_class(int32_t word_class, int32_t slot_type, const LanguageModule& language) {
  for (const ClassAdjustment& row : CLASS_ADJUSTMENTS) {
    if (row.word_class != ANY_CLASS && row.word_class != word_class) continue;
    if (row.slot_type == ANY_LANGUAGE_NUMBER) {
      if (language.number_type(slot_type) == 0) continue;
    } else if (row.slot_type != slot_type) {
      continue;
    }
    return row.result == SLOT_TYPE ? language.number_type(slot_type) : row.result;
  }
  return word_class;
}

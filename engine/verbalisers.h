// The verbalisers the composer calls, as one record of function pointers: what a language
// supplies to turn a slot's value into prompt text (prompt names separated by blanks). The
// composer uses the request's language's own; tests hand it recording fakes to see exactly
// what each handler passes on. `vocabulary` is the language's own number for the pack's prompt
// vocabulary (0: its base vocabulary).
#pragma once

#include <cstdint>
#include <string>

// The counts of a mailbox announcement, in field order: new, urgent and saved messages, new and
// saved faxes, new and saved recorded calls.
constexpr int ANNOUNCEMENT_COUNTS = 7;

struct Verbalisers {
  // Replaces *text. variant 0: clock time; any other: duration.
  void (*say_time)(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                   int32_t vocabulary);
  // Replaces *text with the date of the three fields as written (month/day/year); relative
  // days are reckoned from now (seconds since the epoch).
  void (*say_date)(int32_t mode, int32_t variant, std::string* text, const std::string& month,
                   const std::string& day, const std::string& year, int32_t vocabulary,
                   int64_t now);
  // Replaces *text with the mailbox summary of the counts.
  void (*say_announcement)(int32_t mode, int32_t variant, std::string* text,
                           const int32_t counts[ANNOUNCEMENT_COUNTS], int32_t vocabulary);
  // Replaces *text: a digit string read digit by digit.
  void (*say_digits)(int32_t mode, int32_t variant, std::string* text, const std::string& value);
  // Replaces *text: a text spelled character by character (variant 1: web addresses).
  void (*say_spelled)(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                      int32_t vocabulary);
  // Replaces *text: a decimal number.
  void (*say_decimal)(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                      int32_t vocabulary);
  // Replaces *text: an amount of money; the request's language system name chooses the currency.
  void (*say_money)(int32_t mode, int32_t variant, std::string* text, const std::string& value,
                    const std::string& language_system_name, int32_t vocabulary);
  // Replaces *text: a whole number in one of the language's own number types (codes from
  // FIRST_LANGUAGE_TYPE on), which the handler passes in place of the variant.
  void (*say_number)(int32_t mode, std::string* text, const std::string& value, int32_t type,
                     int32_t vocabulary);
  // The alternative of a "singular/plural" group a count chooses in the vocabulary: 1 or 2.
  int (*grammatical_number)(int32_t count, int32_t vocabulary);
};

// The words of the US English verbalisers as constexpr tables: every prompt name they emit and
// the words of the text form. The verbalisers read their names from here and the vocabulary is
// built from the same rows, so a pack's recording list cannot drift from what is spoken.
// Nothing outside lang_en_us/ includes this file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "langpack/prompt_entry.h"

namespace en_us {

// ---- Numbers. Cardinals 0 to 19, indexed by value.
inline constexpr std::array<std::string_view, 20> UNIT_NAMES = {
    "n0",  "n1",  "n2",  "n3",  "n4",  "n5",  "n6",  "n7",  "n8",  "n9",
    "n10", "n11", "n12", "n13", "n14", "n15", "n16", "n17", "n18", "n19"};
// The tens 20 to 90: row t - 2 holds t * 10.
inline constexpr size_t FIRST_TENS = 2;
inline constexpr std::array<std::string_view, 8> TENS_NAMES = {"n20", "n30", "n40", "n50",
                                                               "n60", "n70", "n80", "n90"};
// Ordinals 1 to 19 (row 0, never spoken, is empty) and the tens' ordinals 20th to 90th.
inline constexpr std::array<std::string_view, 20> UNIT_ORDINAL_NAMES = {
    "",    "h1",  "h2",  "h3",  "h4",  "h5",  "h6",  "h7",  "h8",  "h9",
    "h10", "h11", "h12", "h13", "h14", "h15", "h16", "h17", "h18", "h19"};
inline constexpr std::array<std::string_view, 8> TENS_ORDINAL_NAMES = {
    "h20", "h30", "h40", "h50", "h60", "h70", "h80", "h90"};
inline constexpr std::string_view HUNDRED_WORD = "hundred";
inline constexpr std::string_view HUNDRED_ORDINAL_WORD = "h_hundred";
// The scale words, largest first, with the value of one of them.
struct Scale {
  uint64_t value;
  std::string_view cardinal;
  std::string_view ordinal;
};
inline constexpr std::array<Scale, 3> SCALES = {{
    {1000000000, "billion", "h_billion"},
    {1000000, "million", "h_million"},
    {1000, "thousand", "h_thousand"},
}};
inline constexpr std::string_view PLUS_WORD = "plus";
inline constexpr std::string_view MINUS_WORD = "minus";
// The zero of a year's or a clock's last two digits ("nineteen oh five", "one oh five").
inline constexpr std::string_view OH_WORD = "oh";

// ---- Time of day.
inline constexpr std::string_view AND_WORD = "and";
// Indexed by afternoon (0 morning, 1 afternoon); the text form's endings likewise.
inline constexpr std::array<std::string_view, 2> DIAL_WORDS = {"am", "pm"};
inline constexpr std::array<std::string_view, 2> DIAL_TEXTS = {" a.m.", " p.m."};
inline constexpr std::string_view NOON_WORD = "noon";
inline constexpr std::string_view MIDNIGHT_WORD = "midnight";
inline constexpr std::string_view NOON_TEXT = " noon";
inline constexpr std::string_view MIDNIGHT_TEXT = " midnight";
// [0] singular, [1] plural.
inline constexpr std::array<std::string_view, 2> HOUR_WORDS = {"hour", "hours"};
inline constexpr std::array<std::string_view, 2> MINUTE_WORDS = {"minute", "minutes"};

// ---- Dates.
inline constexpr std::array<std::string_view, 12> MONTH_NAMES = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
// The month names of the text form.
inline constexpr std::array<std::string_view, 12> MONTH_TEXTS = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// Sunday first, as the local clock numbers weekdays.
inline constexpr std::array<std::string_view, 7> WEEKDAY_NAMES = {
    "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
// One day ahead, the current day, one day back: the first three days of the relative search.
inline constexpr std::array<std::string_view, 3> RELATIVE_DAY_WORDS = {"tomorrow", "today",
                                                                       "yesterday"};

// ---- Mailbox announcements.
inline constexpr std::string_view YOU_HAVE_WORD = "you_have";
inline constexpr std::string_view NO_WORD = "no";
inline constexpr std::string_view NEW_WORD = "new";
inline constexpr std::string_view URGENT_WORD = "urgent";
inline constexpr std::string_view SAVED_WORD = "saved";
// The noun after a count, [0] for a count of one, [1] for any other: messages, faxes, calls.
using CountNoun = std::array<std::string_view, 2>;
inline constexpr CountNoun MESSAGE_WORDS = {"message", "messages"};
inline constexpr CountNoun FAX_WORDS = {"fax", "faxes"};
inline constexpr CountNoun CALL_WORDS = {"recorded_call", "recorded_calls"};
// After the urgent count among other new messages.
inline constexpr std::array<std::string_view, 2> OF_WHICH_URGENT_WORDS = {"of_which_is_urgent",
                                                                          "of_which_are_urgent"};
// One phrase of the summary: the fields of its new and saved counts and its noun. The message
// phrase also has the urgent count (urgent_field >= 0).
struct AnnouncePhrase {
  int new_field;
  int urgent_field;
  int saved_field;
  CountNoun noun;
};
inline constexpr std::array<AnnouncePhrase, 3> ANNOUNCE_PHRASES = {{
    {0, 1, 2, MESSAGE_WORDS},
    {3, -1, 4, FAX_WORDS},
    {5, -1, 6, CALL_WORDS},
}};

// ---- Digit strings: the prompt of a digit is its cardinal; signs are the sign words.

// ---- Spelling: one row per character that has a prompt besides letters and digits (letters
// are their lower-case selves, digits their cardinals).
struct SpellEntry {
  char c;
  std::string_view name;
};
// clang-format off
inline constexpr std::array<SpellEntry, 33> SPELLING_TABLE = {{
    {'!', "exclamation_point"},
    {'@', "at"},
    {'#', "pound"},
    {'$', "dollar_sign"},
    {'%', "percent"},
    {'^', "caret"},
    {'&', "ampersand"},
    {'*', "asterisk"},
    {'(', "open_parenthesis"},
    {')', "close_parenthesis"},
    {'_', "underscore"},
    {'+', "plus"},
    {'=', "equals"},
    {'-', "dash"},
    {'~', "tilde"},
    {'`', "backtick"},
    {':', "colon"},
    {';', "semicolon"},
    {'"', "quote"},
    {'\'', "apostrophe"},
    {'>', "greater_than"},
    {'<', "less_than"},
    {',', "comma"},
    {'.', "dot"},
    {'?', "question_mark"},
    {'/', "slash"},
    {'|', "pipe"},
    {'\\', "backslash"},
    {'{', "left_brace"},
    {'}', "right_brace"},
    {'[', "left_bracket"},
    {']', "right_bracket"},
    {' ', "space"},
}};
// clang-format on
inline constexpr std::array<std::string_view, 26> LETTER_NAMES = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};

// Parts of web addresses that the speller's variant 1 says as words when they stand as a
// whole part of the address (between dots, slashes, "@" or the ends): "w w w dot example dot
// com". The written part and its prompt.
struct WebWord {
  std::string_view written;
  std::string_view name;
};
inline constexpr std::array<WebWord, 5> WEB_WORDS = {{
    {"com", "web_com"},
    {"net", "web_net"},
    {"org", "web_org"},
    {"gov", "web_gov"},
    {"edu", "web_edu"},
}};

// ---- Decimal numbers and money.
inline constexpr std::string_view POINT_WORD = "point";
// [0] singular, [1] plural; the locale reading appends "_" and the language system name.
inline constexpr std::array<std::string_view, 2> MAIN_CURRENCY_WORDS = {"cur1S", "cur1P"};
inline constexpr std::array<std::string_view, 2> SUB_CURRENCY_WORDS = {"cur2S", "cur2P"};
// The language system name whose money is read without the locale reading; also the pack code
// that chooses this language.
inline constexpr std::string_view HOME_LANGUAGE_SYSTEM = "en-us";
// The locales whose currency names the packs record besides the home ones.
inline constexpr std::array<std::string_view, 4> CURRENCY_LOCALES = {"en-uk", "es-mx", "no-no",
                                                                     "ru-ru"};

}  // namespace en_us

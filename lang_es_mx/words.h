// The words of the Spanish verbalisers as constexpr tables: every prompt name they emit and the
// Spanish words of the text form. The verbalisers read their names from here and the vocabulary
// is built from the same rows, so a language pack's recording list cannot drift from what is
// spoken. Nothing outside lang_es_mx/ includes this file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lang_es_mx/numbers.h"
#include "langpack/prompt_entry.h"

namespace es_mx {

// ---- Numbered families (M0..M29, F1_numeral..F99_numeral, ...), built at compile time so
// that a family cannot have a gap or a typo in one of its rows.

// A prompt name held inline, so that it can be computed in a constant expression.
struct NameBuf {
  char chars[24] = {};
  size_t size = 0;
  constexpr std::string_view view() const { return {chars, size}; }
};

constexpr NameBuf numbered_name(char letter, unsigned n, std::string_view suffix) {
  NameBuf b;
  b.chars[b.size++] = letter;
  char digits[10] = {};
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (k > 0) b.chars[b.size++] = digits[--k];
  for (char c : suffix) b.chars[b.size++] = c;
  return b;
}

// N names: letter followed by first, first + step, ... and the suffix.
template <size_t N>
constexpr std::array<NameBuf, N> numbered_names(char letter, unsigned first, unsigned step,
                                                std::string_view suffix) {
  std::array<NameBuf, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = numbered_name(letter, first + unsigned(i) * step, suffix);
  return out;
}

constexpr size_t form_index(NumberForm form) { return static_cast<size_t>(form); }
constexpr std::array<NumberForm, 3> ALL_FORMS = {NumberForm::F, NumberForm::M, NumberForm::T};

// ---- Numbers.
// Whole units 0 to 29, indexed by value; 1 and 21 are taken from the form tables instead.
inline constexpr auto CARDINAL_NAMES = numbered_names<30>('M', 0, 1, "");
// The units 1 and 21 in forms F, M, T (indexed by form_index).
inline constexpr std::array<std::string_view, 3> ONE_NAMES = {"F1", "M1", "T1"};
inline constexpr std::array<std::string_view, 3> TWENTY_ONE_NAMES = {"F21", "M21", "T21"};
// The tens 30 to 90: row t - 3 holds t * 10.
inline constexpr size_t FIRST_SPLIT_TENS = 3;
inline constexpr auto TENS_NAMES = numbered_names<7>('M', 30, 10, "");
// The hundreds 100 to 900: row h - 1 holds h * 100. Form F is used only by numerals.
inline constexpr auto HUNDREDS_M_NAMES = numbered_names<9>('M', 100, 100, "");
inline constexpr auto HUNDREDS_F_NAMES = numbered_names<9>('F', 100, 100, "");
// Ordinal numerals 1 to 99 (row r - 1), one family per form. The verbalisers reach form T
// only for the first day of a month, so only its first row is a recorded prompt.
inline constexpr size_t NUMERAL_MAX = 99;
inline constexpr std::array<std::array<NameBuf, NUMERAL_MAX>, 3> NUMERAL_NAMES = {
    numbered_names<NUMERAL_MAX>('F', 1, 1, "_numeral"),
    numbered_names<NUMERAL_MAX>('M', 1, 1, "_numeral"),
    numbered_names<NUMERAL_MAX>('T', 1, 1, "_numeral")};
inline constexpr std::string_view AND_WORD = "and";
inline constexpr std::string_view THOUSAND_WORD = "M1000";
// [0] singular, [1] plural.
inline constexpr std::array<std::string_view, 2> MILLION_WORDS = {"M1,000,000",
                                                                  "M1,000,000_plural"};
inline constexpr std::array<std::string_view, 2> BILLION_WORDS = {"M1,000,000,000",
                                                                  "M1,000,000,000_plural"};
// The extended vocabulary (Vocabulary::ES_MX_2) adds these number prompts:
// "ciento", the hundred before further digits of its group (M100 stays "cien");
inline constexpr std::string_view CIENTO_WORD = "M100_ciento";
// the feminine cardinal hundreds 200 to 900 (doscientas ...), row h - 2 holds h * 100;
inline constexpr size_t FIRST_FEMININE_HUNDRED = 2;
inline constexpr auto HUNDREDS_F_CARDINAL_NAMES = numbered_names<8>('F', 200, 100, "_cardinal");
// the hundreds of masculine ordinal numerals 100 to 900 (centesimo ...), row h - 1; the
// feminine ones are HUNDREDS_F_NAMES.
inline constexpr auto HUNDREDS_M_NUMERAL_NAMES = numbered_names<9>('M', 100, 100, "_numeral");
// the ordinals of the thousand and the million (milesima, milesimo; millonesima, millonesimo),
// [0] feminine, [1] masculine: the groups before them are cardinal, so that 2005 is "dos
// milesimo quinto", spoken as the one word dosmilesimo quinto;
inline constexpr std::array<std::string_view, 2> THOUSANDTH_NAMES = {"F1000_numeral",
                                                                     "M1000_numeral"};
inline constexpr std::array<std::string_view, 2> MILLIONTH_NAMES = {"F1,000,000_numeral",
                                                                    "M1,000,000_numeral"};
inline constexpr std::string_view PLUS_WORD = "plus";
inline constexpr std::string_view MINUS_WORD = "minus";

// ---- Digit strings: the prompt of each character, by digit value.
inline constexpr std::array<std::string_view, 10> DIGIT_PROMPTS = {"M0", "T1", "M2", "M3", "M4",
                                                                   "M5", "M6", "M7", "M8", "M9"};
inline constexpr std::string_view DIGIT_PLUS_PROMPT = "M+";
inline constexpr std::string_view DIGIT_MINUS_PROMPT = "M-";

// ---- Spelling: one row per character that has a prompt (letters after lowering).
struct SpellEntry {
  char c;
  std::string_view name;
};
// clang-format off
inline constexpr std::array<SpellEntry, 69> SPELLING_TABLE = {{
    {'0', "0"},  {'1', "1"},  {'2', "2"},  {'3', "3"},  {'4', "4"},  {'5', "5"},  {'6', "6"},
    {'7', "7"},  {'8', "8"},  {'9', "9"},  {'a', "a"},  {'b', "b"},  {'c', "c"},  {'d', "d"},
    {'e', "e"},  {'f', "f"},  {'g', "g"},  {'h', "h"},  {'i', "i"},  {'j', "j"},  {'k', "k"},
    {'l', "l"},  {'m', "m"},  {'n', "n"},  {'o', "o"},  {'p', "p"},  {'q', "q"},  {'r', "r"},
    {'s', "s"},  {'t', "t"},  {'u', "u"},  {'v', "v"},  {'w', "w"},  {'x', "x"},  {'y', "y"},
    {'z', "z"},
    {'!', "K_exc_mark"},
    {'@', "K_at"},
    {'#', "K_pound"},
    {'$', "K_dollar"},
    {'%', "K_percent"},
    {'^', "K_caret"},
    {'&', "K_ampersand"},
    {'*', "K_asterisk"},
    {'(', "K_O_parenthesis"},
    {')', "K_C_parenthesis"},
    {'_', "K_underscore"},
    {'+', "K_plus"},
    {'=', "K_equal"},
    {'-', "K_dash"},
    {'~', "K_tilde"},
    {'`', "K_accent"},
    {':', "K_colon"},
    {';', "K_semi"},
    {'"', "K_quotation"},
    {'\'', "K_apostrophe"},
    {'>', "K_gt"},
    {'<', "K_lt"},
    {',', "K_comma"},
    {'.', "K_period"},
    {'?', "K_question"},
    {'/', "K_slash"},
    {'|', "K_bar"},
    {'\\', "K_back"},
    {'{', "K_O_curly"},
    {'}', "K_C_curly"},
    {'[', "K_O_square"},
    {']', "K_C_square"},
    {' ', "K_blank"},
}};
// clang-format on

// The extended vocabulary spells these letters too, lower and upper case alike, written in
// UTF-8 (two bytes) or in Latin-1 (one byte).
struct AccentedLetter {
  unsigned char utf8_lower;  // second byte after 0xC3
  unsigned char utf8_upper;
  unsigned char latin1_lower;
  unsigned char latin1_upper;
  std::string_view name;
};
inline constexpr unsigned char UTF8_LATIN1_LEAD = 0xC3;
inline constexpr std::array<AccentedLetter, 7> ACCENTED_LETTERS = {{
    {0xB1, 0x91, 0xF1, 0xD1, "n_tilde"},      // ñ Ñ
    {0xA1, 0x81, 0xE1, 0xC1, "a_acute"},      // á Á
    {0xA9, 0x89, 0xE9, 0xC9, "e_acute"},      // é É
    {0xAD, 0x8D, 0xED, 0xCD, "i_acute"},      // í Í
    {0xB3, 0x93, 0xF3, 0xD3, "o_acute"},      // ó Ó
    {0xBA, 0x9A, 0xFA, 0xDA, "u_acute"},      // ú Ú
    {0xBC, 0x9C, 0xFC, 0xDC, "u_diaeresis"},  // ü Ü
}};

// The Spanish opening marks, which the extended vocabulary spells by their names; every other
// Latin letter outside a-z is spelled by its base letters (engine/latin_letters.h).
struct OpeningMark {
  unsigned char code;  // the Latin-1 byte, and the code point written in UTF-8
  std::string_view name;
};
inline constexpr std::array<OpeningMark, 2> OPENING_MARKS = {{{0xA1, "K_exc_mark"},
                                                              {0xBF, "K_question"}}};

// Parts of web addresses spoken as one word by the speller's variant 1, tried in this order;
// each is also its prompt name.
inline constexpr std::array<std::string_view, 6> WEB_WORDS = {"http", "www", "com",
                                                              "net",  "org", "gov"};
// The extended vocabulary's further web-address word: the label of every Mexican government
// site (www.sat.gob.mx), said as a word.
inline constexpr std::array<std::string_view, 1> ES_MX_2_WEB_WORDS = {"gob"};

// ---- Time of day.
inline constexpr std::string_view Y_LONG_WORD = "y_long";
// Indexed by afternoon (0 morning, 1 afternoon).
inline constexpr std::array<std::string_view, 2> DIAL_WORDS = {"am", "pm"};
// The text form's ending after "hour:minutes", indexed like DIAL_WORDS; spelt as the callers
// expect them.
inline constexpr std::array<std::string_view, 2> DIAL_TEXTS = {" de la manna", " de la tarde"};
// The day parts of the extended vocabulary, by hour of the day 0 to 24: the prompt after a
// clock time and the ending of its text form; morning and afternoon are the base dial's.
struct DayPart {
  uint32_t first_hour;
  uint32_t last_hour;
  std::string_view word;
  std::string_view text;
};
inline constexpr std::array<DayPart, 6> DAY_PARTS = {{
    {0, 0, "dial_noche", " de la noche"},
    {1, 5, "dial_madrugada", " de la madrugada"},
    {6, 11, DIAL_WORDS[0], DIAL_TEXTS[0]},
    {12, 12, "dial_mediodia", " del mediodia"},
    {13, 19, DIAL_WORDS[1], DIAL_TEXTS[1]},
    {20, 24, "dial_noche", " de la noche"},
}};
// [0] singular, [1] plural.
inline constexpr std::array<std::string_view, 2> HOUR_WORDS = {"hour", "hours"};
inline constexpr std::array<std::string_view, 2> MINUTE_WORDS = {"minute", "minutes"};

// ---- Dates.
inline constexpr std::array<std::string_view, 12> MONTH_NAMES = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
// Sunday first, as the local clock numbers weekdays.
inline constexpr std::array<std::string_view, 7> WEEKDAY_NAMES = {
    "sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
// The month names of the text form.
inline constexpr std::array<std::string_view, 12> SPANISH_MONTH_NAMES = {
    "enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
    "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
// One day ahead, the current day, one day back: the first three instants of the relative search.
inline constexpr std::array<std::string_view, 3> RELATIVE_DAY_WORDS = {"tomorrow", "today",
                                                                       "yesterday"};
inline constexpr std::string_view DE_WORD = "de";
inline constexpr std::string_view DEL_WORD = "del";

// ---- Mailbox announcements.
inline constexpr std::string_view NOTHING_WAITING_WORD = "you_have_no_mess_fax_rec";
inline constexpr std::string_view YOU_HAVE_WORD = "you_have";

// The two words after a count, [0] for a count of one, [1] for any other.
using CountWords = std::array<std::array<std::string_view, 2>, 2>;

// One phrase of the summary: a new and a saved count joined by "and". The message phrase also
// has an urgent count (urgent_field >= 0).
struct AnnouncePhrase {
  int new_field;
  int urgent_field;
  int saved_field;
  NumberForm form;
  CountWords new_words;
  CountWords saved_words;
};
inline constexpr std::array<AnnouncePhrase, 3> ANNOUNCE_PHRASES = {{
    {0,
     1,
     2,
     NumberForm::M,
     {{{"new_M_singular", "message"}, {"new_M_plural", "messages"}}},
     {{{"message", "saved_M_singular"}, {"messages", "saved_M_plural"}}}},
    {3,
     -1,
     4,
     NumberForm::M,
     {{{"new_M_singular", "fax"}, {"new_M_plural", "faxes"}}},
     {{{"fax", "saved_M_singular"}, {"faxes", "saved_M_plural"}}}},
    {5,
     -1,
     6,
     NumberForm::F,
     {{{"new_F_singular", "rec_call"}, {"new_F_plural", "rec_calls"}}},
     {{{"rec_call", "saved_F_singular"}, {"rec_calls", "saved_F_plural"}}}},
}};
// When every new message is urgent: after the count, in form M.
inline constexpr CountWords ALL_URGENT_WORDS = {
    {{"message", "urgent_singular"}, {"messages", "urgent_plural"}}};
// After the urgent count among other new messages, in form T.
inline constexpr std::array<std::string_view, 2> OF_WHICH_URGENT_WORDS = {"of_which_is_urgent",
                                                                          "of_which_are_urgent"};

// ---- Decimal numbers and money.
inline constexpr std::string_view POINT_WORD = "point";
inline constexpr std::string_view NEGATIVE_BALANCE_WORD = "negative_balance";
// The extended vocabulary's "con" between the units and the cents of an amount (cinco pesos con
// diez centavos).
inline constexpr std::string_view CON_WORD = "con";
// [0] singular, [1] plural; the locale reading appends "_" and the language system name.
inline constexpr std::array<std::string_view, 2> MAIN_CURRENCY_WORDS = {"cur1S", "cur1P"};
inline constexpr std::array<std::string_view, 2> SUB_CURRENCY_WORDS = {"cur2S", "cur2P"};
// The language system name whose money is read without the locale reading.
inline constexpr std::string_view HOME_LANGUAGE_SYSTEM = "es-mx";

// Number forms of the locale reading; a name not listed reads both amounts in form M.
struct CurrencyLocale {
  const char* name;
  NumberForm main_form;
  NumberForm sub_form;
};
inline constexpr std::array<CurrencyLocale, 3> CURRENCY_LOCALE_TABLE = {{
    {"en-uk", NumberForm::F, NumberForm::M},
    {"no-no", NumberForm::F, NumberForm::M},
    {"ru-ru", NumberForm::M, NumberForm::F},
}};

}  // namespace es_mx

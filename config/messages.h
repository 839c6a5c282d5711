// The fixed texts quorva-tts writes to its log and its console, one table. Callers parse
// them: the web front end and the pack tools read a logged line by its head (message_head),
// people's scripts match stored logs, and stored pages hold them; so every text stays exactly
// as written here, typos included ("supplyed" is one: kept on purpose, do not correct). Code
// and tests name a text by its constant instead of writing it again.
//
// Log texts are printf formats for tts_log; the compiler checks every call's arguments
// against them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// ---- The configuration file (config/cfg.cpp).
inline constexpr char MSG_CFG_TOO_LONG[] = "File: %s too long ...\n";
inline constexpr char MSG_CFG_CANNOT_OPEN[] = "Can't open file: %s\n";
inline constexpr char MSG_CFG_NULL_KEY[] = "tts_get_cfg_param: key = NULL\n";

// The system's reason for the failure logged just before it.
inline constexpr char MSG_REASON[] = "Reason: %s\n";

// ---- The engine: the request, its words and its rule (engine/).
inline constexpr char MSG_TRANSLATE_TOO_LONG[] =
    "ERROR !! <translate> String is too long for TTS limited";
// Spelt as callers and stored logs expect it ("supplyed"): kept on purpose, do not correct.
inline constexpr char MSG_TRANSLATE_EMPTY[] = "ERROR !! <translate> Empty string supplyed";
inline constexpr char MSG_TRANSLATE_NO_RULES[] = "ERROR !! <translate> Rule table is empty";
inline constexpr char MSG_TRANSLATE_UNMATCHED[] =
    "ERROR !! <translate> Unable to match input string to any of the rules ";
inline constexpr char MSG_CLEAR_STRING_TOO_LONG[] =
    "ERROR !! <clear_string> String is too long for TTS limited";
inline constexpr char MSG_TEMPLATE_FORBIDDEN[] = "ERROR !! <encode_template> Forbidden symbols. ";
inline constexpr char MSG_TEMPLATE_QUOTES[] =
    "ERROR !! <encode_template> Wrong number of apostrophes. ";
inline constexpr char MSG_NO_LANGUAGE_INITIALIZED[] = "ERROR !! No such language initialized.\n";
inline constexpr char MSG_NO_RULE_FOUND[] = "ERROR !! No rule found for: %s\n";
inline constexpr char MSG_NO_MATCH_WORD[] =
    "WARNING !! NoMatch word: [%s] for rule [%s] found. Skipping ...\n";
inline constexpr char MSG_WRONG_WORD[] = "ERROR !! String: [%s] doesn't match rule: [%s]\n";
inline constexpr char MSG_COMPOSER_NO_MATCH[] =
    "ERROR !! <composer> No match for variables for rule [%s]";
inline constexpr char MSG_COMPOSER_UNDEFINED[] = "ERROR !! <composer> case VAR_UNDEFINED";
inline constexpr char MSG_IMPOSSIBLE_VALUE[] =
    "WARNING !! <composer> Impossible value [%s], not spoken";
inline constexpr char MSG_PROMPT_NAME_TOO_LONG[] =
    "ERROR !! <prompt_name> Prompt name too long, skipped [%s]";
inline constexpr char MSG_WRONG_DATE[] = "ERROR !! Wrong DATE format.";
inline constexpr char MSG_OLD_ANNOUNCE[] = "WARNING !! Old type ANNOUNCE format.";
inline constexpr char MSG_WRONG_ANNOUNCE[] = "ERROR !! Wrong ANNOUNCE format.";

// ---- Console texts, said where the log cannot carry them (filled by message_fill).
inline constexpr char MSG_LOG_CANNOT_WRITE[] =
    "ERROR!! Unable to write log file [%s]\nReason: %s\n";
inline constexpr char MSG_LOG_CANNOT_OPEN[] = "ERROR!! Unable to open log file [%s]\nReason: %s\n";
inline constexpr char MSG_DAT_NAME_TOO_LONG[] =
    "ERROR!! Name [%s] length longer than allowed ...\n";

// ---- The result page (driver/result_page.cpp).
inline constexpr char MSG_WRONG_PAGE_TYPE[] = "Wrong type of script [%s] ...\n";
inline constexpr char MSG_PAGE_CANNOT_OPEN[] = "Unable to open [%s] file ...\n";

// The fixed head of a message as a log line carries it: the text before its first
// conversion ("%"), without the blanks and line feed a log line drops at its end.
constexpr std::string_view message_head(std::string_view format) {
  // Index loops rather than find(): a sanitizer build does not take find() as constant.
  size_t end = 0;
  while (end < format.size() && format[end] != '%') ++end;
  while (end > 0 && (format[end - 1] == ' ' || format[end - 1] == '\n')) --end;
  return std::string_view(format.data(), end);
}

// A console text with each "%s" replaced by the next of values, byte for byte (a value may
// hold any byte, a NUL included).
std::string message_fill(std::string_view format, std::initializer_list<std::string_view> values);

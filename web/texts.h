// Every text the front end shows or answers with, in Spanish and in English: one table per
// language (texts_es.cpp, texts_en.cpp), each row naming its text, so that a text missing in
// one language is a failing row rather than an English word on a Spanish page. Values go in
// by number: "{1}", "{2}", "{3}".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace web {

enum class Lang { ES, EN };

// What each text is for; the tables hold one row per name, in this order.
enum class Txt {
  // The page.
  PAGE_TITLE,
  PAGE_INTRO,
  OTHER_LANGUAGE,  // the link to the page in the other language, in that language
  ERROR_SUMMARY_TITLE,
  BACK_TO_FORM,
  LABEL_MESSAGE,
  LABEL_MODE,
  LABEL_TYPE,
  LABEL_LSN,
  LABEL_PACK,
  MESSAGE_HINT,  // {1} the example message
  MESSAGE_COUNT,  // {1} the count, {2} the limit (the script fills the same text)
  MESSAGE_COUNT_NOTE,
  MODE_NORMAL,
  MODE_NORMAL_HINT,
  MODE_TEXT,
  MODE_TEXT_HINT,
  MODE_ADVANCED,
  MODE_RAW,
  MODE_RAW_HINT,
  MODE_OTHER,  // {1} the mode
  TYPE_HTML,
  TYPE_VXML,
  LSN_HINT,
  LSN_PESOS,
  PACK_HINT,
  PACK_ALL,
  BUTTON_SPEAK,
  BUTTON_CHECK,
  BUSY_SPEAKING,
  BUSY_CHECKING,
  KEYWORDS_TITLE,
  KEYWORDS_INTRO,
  FORMATS_TITLE,
  FORMATS_INTRO,
  FORMAT_COL_TYPE,
  FORMAT_COL_FORMAT,
  FORMAT_COL_EXAMPLE,
  // The slot types: their name and the form of their words.
  SLOT_INTEGER,
  SLOT_INTEGER_FORMAT,
  SLOT_DIGITS,
  SLOT_DIGITS_FORMAT,
  SLOT_WORD,
  SLOT_WORD_FORMAT,
  SLOT_DATE,
  SLOT_DATE_FORMAT,
  SLOT_TIME,
  SLOT_TIME_FORMAT,
  SLOT_DURATION,
  SLOT_DURATION_FORMAT,
  SLOT_WAV,
  SLOT_WAV_FORMAT,
  SLOT_ANNOUNCE,
  SLOT_ANNOUNCE_FORMAT,
  SLOT_SPELL,
  SLOT_SPELL_FORMAT,
  SLOT_WEB,
  SLOT_WEB_FORMAT,
  SLOT_FLOAT,
  SLOT_FLOAT_FORMAT,
  SLOT_MONEY,
  SLOT_MONEY_FORMAT,
  SLOT_COUNT_F,
  SLOT_COUNT_M,
  SLOT_COUNT_T,
  SLOT_COUNT_FORMAT,
  SLOT_ORDINAL_F,
  SLOT_ORDINAL_M,
  SLOT_ORDINAL_FORMAT,
  SLOT_OTHER,
  SLOT_OTHER_FORMAT,
  SLOT_FORMAT_LINE,  // {1} name, {2} format, {3} example: "fecha: mes/día/año, 12/25/2026"
  // The answer.
  ANSWER_TITLE_WILL,
  ANSWER_TITLE_WAS,
  ANSWER_PACK,  // {1} the pack's name
  STATUS_DONE,
  STATUS_WARNING,
  STATUS_NOT_SPOKEN,
  STATUS_SPOKEN,  // {1} rule, {2} seconds
  STATUS_WILL_SAY,  // {1} rule, {2} prompts, {3} seconds
  STATUS_WARNINGS,  // a warning state: what follows is not what was typed
  STATUS_TEXT_MODE,  // mode 1: {1} prompts
  STATUS_RUN_STOPPED,  // {1} exit status
  STATUS_NOT_TRANSLATED,
  STATUS_NO_SOUND,
  WARN_UNUSED_WORD,  // {1} the word, {2} the rule
  WARN_CURLY_QUOTES,
  WARN_DEFAULT,
  WARN_MISSING,  // {1} the prompt
  SUGGEST_TITLE,
  SUGGEST_QUESTION,  // {1} the keyword
  SUGGEST_BUTTON,  // {1} the message
  SENTENCE_TITLE,
  SENTENCE_TEXT_MODE,
  PLAYER_LABEL,
  DOWNLOAD_SOUND,  // {1} seconds
  RESULT_PAGE,
  DOWNLOAD_VXML,
  VXML_TITLE,
  RESULT_PAGE_GONE,
  RULE_TITLE,
  RULE_DEFAULT_NOTE,
  SLOTS_TITLE,
  COL_SLOT,
  COL_TYPE,
  COL_WORD,
  PROMPTS_TITLE,  // {1} count, {2} seconds
  COL_PROMPT,
  COL_TEXT,
  COL_DURATION,
  PROMPT_MISSING,
  PAUSE,  // {1} milliseconds
  COPY_TITLE,
  COPY_COMMAND,
  COPY_CURL,
  LINES_RUN,
  LINES_ENGINE,
  LINES_NONE,
  LINE_ERROR,
  LINE_WARNING,
  // Refusals of the form.
  ERR_TWICE,
  ERR_NO_MESSAGE,
  ERR_TOO_LONG,  // {1} characters, {2} limit
  ERR_TOO_LONG_NOTE,
  ERR_MODE,
  ERR_TYPE,
  ERR_LSN,  // {1} limit
  ERR_PACK,
  ERR_NOT_TRANSLATED,
  ERR_PACK_LOAD,  // {1} the reason
  ERR_BUSY,  // {1} seconds
  ERR_FULL,  // {1} when: IN_MINUTES or IN_A_MINUTE
  IN_MINUTES,  // {1} minutes
  IN_A_MINUTE,
  ERR_STATE_DIR,  // {1} the reason
  ERR_STATE_SOUNDS,  // {1} the reason
  ERR_RATE_LIMIT,  // {1} seconds
  ERR_NO_PAGE_NAME,
  ERR_NOT_STARTED,
  ERR_STOPPED,  // {1} exit status
  ERR_UNREACHABLE,  // {1} the browser's reason (the script)
  ERR_NO_ANSWER,  // {1} the HTTP status (the script)
  // Refusals of the request itself: a title and a sentence each.
  REQ_NOT_MADE_TITLE,
  REQ_BAD_TITLE,
  REQ_BAD_TEXT,
  REQ_METHOD_TITLE,
  REQ_METHOD_TEXT,
  REQ_SETUP_TITLE,
  REQ_SETUP_TEXT,  // {1} the setting
  REQ_TOO_LONG_TITLE,
  REQ_TOO_LONG_TEXT,
  REQ_ENCODING_TITLE,
  REQ_ENCODING_TEXT,
  // The engine's log lines in plain words.
  PLAIN_NO_RECORDING,  // {1} prompt
  PLAIN_NO_MATCH_WORD,  // {1} word, {2} rule
  PLAIN_WRONG_WORD,  // {1} word, {2} rule
  PLAIN_RULE_TAKES,  // {1} rule, {2} its formats
  PLAIN_UNMATCHED,
  PLAIN_NO_RULE,
  PLAIN_EMPTY,
  PLAIN_TOO_LONG,
  PLAIN_QUOTES,
  PLAIN_FORBIDDEN,
  PLAIN_DATE,
  PLAIN_ANNOUNCE,
  PLAIN_OLD_ANNOUNCE,
  PLAIN_COMPOSER,  // {1} rule
  PLAIN_NAME_TOO_LONG,  // {1} name
  PLAIN_FILE_TOO_LONG,  // {1} prompt
  PLAIN_READ_ERROR,     // {2} prompt
  PLAIN_WAV,
  PLAIN_NO_LANGUAGE,
  COUNT
};

struct TextRow {
  Txt id;
  const char* text;
};

inline constexpr size_t TEXT_COUNT = static_cast<size_t>(Txt::COUNT);
extern const TextRow TEXTS_ES[TEXT_COUNT];
extern const TextRow TEXTS_EN[TEXT_COUNT];

// The text in a language, with {1}, {2}, {3} replaced by the values.
std::string tr(Lang lang, Txt id, std::initializer_list<std::string_view> values = {});

// "es" or "en".
const char* lang_code(Lang lang);

// The language of a request: the form's or query's lang ("es", "en") when given, else the
// first of Spanish and English that the browser's Accept-Language prefers, else Spanish.
Lang choose_lang(std::string_view lang_field, std::string_view accept_language);

}  // namespace web

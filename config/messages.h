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

// ---- The prompt loader (audio/prompt_loader.cpp).
inline constexpr char MSG_PROMPT_TOO_LONG[] = "File too long. Item: [%s] ignored ...\n";
inline constexpr char MSG_PROMPT_MISSING[] = "RAW item: [%s] is missing ...\n";
// A recording whose reading failed part way: the file, then the item, whose bytes read so far
// stay.
inline constexpr char MSG_PROMPT_READ_ERROR[] =
    "WARNING !! Read error in file [%s]. Item: [%s] cut short ...\n";

// ---- The WAV writer (audio/wav_writer.cpp).
inline constexpr char MSG_WAV_UNABLE[] =
    "ERROR !! <tts_write_wav> Unable to %s sound file [%s] ...\n";

// ---- Housekeeping (driver/housekeeping.cpp).
inline constexpr char MSG_PURGE_LOCKED[] =
    "Purge of [%s] skipped: the directory is locked by another process\n";
inline constexpr char MSG_PURGE_RECORD[] =
    "WARNING !! Purge record [%s] cannot be kept: the directory is purged without it\n";
inline constexpr char MSG_PURGE_LIST_FAILED[] =
    "WARNING !! Purge of [%s] skipped: the directory cannot be listed\n";

// ---- The run: its arguments and configuration (driver/run.cpp).
inline constexpr char MSG_WRONG_ARGUMENT_COUNT[] =
    "Wrong number of arguments for Quorva TTS server. argc=[%d],\n";
inline constexpr char MSG_NO_ID[] = "No Language ID description...\n";
inline constexpr char MSG_ID_MISMATCH[] = "LanguageID = [%d] doesn't match LangPack ID...\n";
inline constexpr char MSG_NO_WWWROOT[] =
    "TTS_WWWROOT is NOT specified. Setting default = [C:\\Inetpub\\wwwroot]...\n";
inline constexpr char MSG_NO_LOG_LEVEL[] =
    "TTS_LOG_LEVEL is NOT specified. Setting default = [TTS_LL_INFO]...\n";
inline constexpr char MSG_WRONG_HOLD_LOG[] =
    "Wrong value of TTS_HOLD_LOG Setting default = 5 days\n";
inline constexpr char MSG_WRONG_HOLD[] = "Wrong value of TTS_HOLD Setting default = 5 min\n";
inline constexpr char MSG_NO_DESCRIPTION[] = "No %s description in configuration...\n";
inline constexpr char MSG_WRONG_ARGUMENTS[] = "Wrong value of argument(s) ...\n";
inline constexpr char MSG_NO_LPDAT[] = "No lpdat description in configuration...\n";
inline constexpr char MSG_NO_CODE[] = "No Language CODE description...\n";
inline constexpr char MSG_NO_RULES[] = "No Language RULES description...\n";
inline constexpr char MSG_CANNOT_INITIALIZE[] = "Can't initialize Quorva TTS server ...\n";
inline constexpr char MSG_TTS_ID[] = "TTS_ID = '%s'";
inline constexpr char MSG_TTS_VERSION[] = "TTS_VERSION = '%s'";
inline constexpr char MSG_TTS_CODE[] = "TTS_CODE = '%s'";
inline constexpr char MSG_TTS_RULES[] = "TTS_RULES = '%s'";
inline constexpr char MSG_TTS_CONTENTS[] = "TTS_CONTENTS = '%s'";
inline constexpr char MSG_TTS_VOCABULARY[] = "TTS_VOCABULARY = '%s'";
inline constexpr char MSG_UNKNOWN_VOCABULARY[] =
    "WARNING !! Unknown vocabulary [%s], the base vocabulary is used";
inline constexpr char MSG_LANGUAGE_PATH_TOO_LONG[] = "ERROR !! Language file path too long ...\n";
inline constexpr char MSG_REQUEST[] =
    "id = %d, message = '%s', mode = %d, language_system_name = '%s'\n";

// ---- The pack reader: rules and contents files (langpack/).
// "applyed" and "Check .ini file" are the texts log readers match: kept on purpose, do not
// correct.
inline constexpr char MSG_INI_CANNOT_OPEN[] = "ERROR !! Unable to open .ini file - %s\n";
inline constexpr char MSG_PACK_FILE_CANNOT_OPEN[] = "Unable to open file (%s)\n";
inline constexpr char MSG_RULE_NOT_APPLIED[] = "ERROR !! rule [%.*s] is not applyed.";
inline constexpr char MSG_CONTENTS_NOT_APPLIED[] = "ERROR !! contents [%s] is not applyed.";
inline constexpr char MSG_LANGUAGE_UNIDENTIFIED[] = "ERROR !! Unable to identify language: %.*s";
inline constexpr char MSG_NO_SUCH_LANGUAGE[] = "ERROR !! No such language exist: %.*s";
inline constexpr char MSG_LANGUAGE_UNDEFINED[] = "ERROR !! No such language defined: %.*s";
inline constexpr char MSG_RULE_PIECE_TOO_LONG[] =
    "WARNING !! rule description too long. Check .ini file";
inline constexpr char MSG_CONTENTS_PIECE_TOO_LONG[] =
    "WARNING !! contents description too long. Check .ini file";
inline constexpr char MSG_RULE_NO_SEPARATOR[] = "Separator symbol : is missing in rule [%.*s]";
inline constexpr char MSG_RULE_DESCRIPTION_TOO_LONG[] = "ERROR !! Description too long [%.*s]";
inline constexpr char MSG_WRONG_RULE_DESCRIPTION[] = "ERROR !! Wrong rule description [%.*s]";
inline constexpr char MSG_RULE_NAME_MISSING[] = "ERROR !! Rule name is missing [%.*s]";
inline constexpr char MSG_WRONG_DEPENDENCE[] = "ERROR !! Wrong dependence definition [%.*s]";
inline constexpr char MSG_UNRECOGNIZED_TYPE[] = "ERROR !! Unrecognized type [%.*s]";
inline constexpr char MSG_CONTENTS_NO_SEPARATOR[] = "Separator symbol : is missing in line [%s]";

// ---- Console texts: said where the log cannot carry them (filled by message_fill), and the
// console's own lines.
inline constexpr char MSG_LOG_CANNOT_WRITE[] =
    "ERROR!! Unable to write log file [%s]\nReason: %s\n";
inline constexpr char MSG_LOG_CANNOT_OPEN[] = "ERROR!! Unable to open log file [%s]\nReason: %s\n";
inline constexpr char MSG_WAV_CANNOT_OPEN[] = "\nERROR!! UNABLE to OPEN File [%s]\n";
// The run's arguments, one a line ("argv[N] = " and the argument), and each file the purge
// deletes.
inline constexpr char MSG_ARGUMENT[] = "argv[%d] = ";
inline constexpr char MSG_PURGE_DELETING[] = "Deleting file = [%s] - %s\n";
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

// A text's stable name, as the status channel carries it: its constant's name without "MSG_"
// ("PROMPT_MISSING"). Every text above has one.
struct MessageName {
  std::string_view name;  // a literal: its data() ends with a NUL
  const char* text;
};
// The name of a text of this table (by its address), or null for any other format.
const char* message_name(const char* text);
// The text of a name, or null for a name of no text.
const char* message_by_name(std::string_view name);
// The table itself, for its tests.
size_t message_count();
const MessageName& message_at(size_t i);

// A console text with each "%s" replaced by the next of values, byte for byte (a value may
// hold any byte, a NUL included).
std::string message_fill(std::string_view format, std::initializer_list<std::string_view> values);

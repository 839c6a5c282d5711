// What a message will say, worked out by the system's own code: the configuration and the
// language pack are loaded as a run loads them, the message goes through the engine's
// translate, and every prompt through the prompt loader's reckoning from the size of its file
// (no recording is read and no sound store is needed). The result
// names the rule, the word of each slot, each prompt with the file read, its duration and its
// Spanish text, and every warning and error the engine and the loader report on the way, as
// the run would log them.
// quorva-langpack explain prints it; the web front end shows it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/run_context.h"
#include "config/status.h"
#include "engine/language.h"
#include "langpack/language_table.h"
#include "lang_es_mx/vocabulary_choice.h"

class RuleFocus;

// A pack loaded for explaining, with a language table of its own: two packs (or two loads of
// one) never see each other's rules.
struct ExplainPack {
  LanguageTable languages;
  int32_t id = 0;
  int32_t mode = 0;
  std::string prompt_dir;                          // ends with a separator
  Vocabulary vocabulary = Vocabulary::BASE;        // the configuration's, as quorva-tts reads it
  const LanguageModule* language = nullptr;        // the pack's, chosen by its code
  std::map<std::string, std::string> transcripts;  // prompt base name -> Spanish text
  // Outside mode 1, the contents read for the prompts' texts alone: the engine's table holds
  // none, as a run of the mode reads none.
  ContentsList texts;
  // Whether explaining says the engine's and the loader's lines on the console, as a run does;
  // a caller whose console is thrown away takes them as values alone.
  bool console = true;
};

// Reads tts_quorva.cfg in config_dir into run (whose configuration cache it replaces, and where
// the reader's lines are logged) and loads its pack for mode (the contents file too, so that
// recordings have their text in every mode, kept apart from the engine's table outside mode 1)
// into *out, which is emptied first. False with *err when a key is missing or the pack does
// not load.
// With a focus (the message to explain), only the rules the message can select are loaded
// (langpack/rule_focus.h), and outside mode 1, whose runs read no contents, the contents
// file is left unread unless texts asks for the prompts' texts: the explanation then decides
// as the whole pack's does (whether the message translates, its rule, slots, prompts, files,
// durations and logged lines), but its rule index is of the shorter list and, without texts,
// the prompts have no text from the contents. A quiet focus also leaves unjudged, and
// unlogged, the lines it passes over; a focus on the contents too leaves out the entries no
// kept rule names, so that the texts of modes 0 and 2 may be missing. With statuses, the pack
// reader's messages go there, in order, as values, and none is logged; without, the reader
// logs them to run's log.
bool explain_load_pack(RunContext& run, const std::string& config_dir, int32_t mode,
                       ExplainPack* out, std::string* err, const RuleFocus* focus = nullptr,
                       bool texts = false, Statuses* statuses = nullptr);

// Reads a transcripts file: lines "PROMPT<TAB>text"; "#" lines and blank lines are skipped.
bool explain_read_transcripts(const std::string& path, std::map<std::string, std::string>* out,
                              std::string* err);

struct ExplainedSlot {
  std::string tag;   // "<VAR_DIGITS|0>"
  std::string word;  // the message word it got
};

struct ExplainedPrompt {
  std::string entry;    // the prompt list entry
  std::string file;     // the file the loader read, relative to the prompt directory; "" missing
  double seconds = 0;   // what it adds to the sound
  std::string text;     // its Spanish text, "" when the pack has none
};

struct LoggedLine {
  int level = 0;     // TTS_LL_ERR or TTS_LL_WARN
  std::string text;  // the message, without date, time and level word
  // For a line known as a value (not read back from a log): the messages.h text it is, and the
  // file or names it names.
  const char* message = nullptr;
  std::string file;
  std::string second;
};

// The lines a run logs for a status: its message, then its reason when it has one.
void explain_status_lines(const Status& status, std::vector<LoggedLine>* out);

struct Explanation {
  bool translated = false;  // the message gave prompts
  int32_t rule_index = -1;
  std::string rule_name;
  bool default_rule = false;  // no rule's keyword matched: the DEFAULT rule spoke
  std::vector<ExplainedSlot> slots;
  std::vector<std::string> skipped_words;  // words of the message no slot took
  std::vector<ExplainedPrompt> prompts;
  double seconds = 0;  // the sound's duration, as the WAV will have it
  uint64_t wav_bytes = 0;  // and the WAV file's size, header included
  size_t missing = 0;  // prompts without a recording
  std::vector<LoggedLine> lines;
};

// Translates the message as a run of the pack's mode would and works out every prompt.
Explanation explain_message(const ExplainPack& pack, const std::string& message,
                            const std::string& language_system_name);
// The same for a caller that shows none of it: whether the message translates, its rule, the
// sound's duration and size and the count of missing recordings (slots, skipped words,
// prompts and lines stay empty). Nothing is captured: the log's threshold alone decides what
// is logged.
Explanation explain_sound(const ExplainPack& pack, const std::string& message,
                          const std::string& language_system_name);

// The warning and error lines of a log text (lines "yyyy/mm/dd hh:mm:ss [LEVEL] message").
std::vector<LoggedLine> explain_logged_lines(const std::string& log_text);
// The same lines from a run's statuses as its status channel gave them, known as values: the
// warnings and errors, each followed by its reason line.
std::vector<LoggedLine> explain_run_lines(const Statuses& statuses);

// The slot's tag as a rule writes it: "<VAR_DATE|1>", "<VAR_NUMBER_ES_F>".
std::string explain_slot_tag(int32_t type, int32_t variant);

// The answer to one message with one pack: what will be (or was) said, as the explain library
// found it, whether it says what was typed (its warnings, with the keyword the visitor may have
// meant), the whole sentence, what the run left (the sound, the result page, the lines it
// logged) and the commands that do the same. Rendered once as HTML; the JSON answer carries the
// same section and the data beside it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "explain/explain.h"
#include "web/html_out.h"
#include "web/json.h"
#include "web/plain_words.h"
#include "web/suggest.h"
#include "web/texts.h"
#include "web/warnings.h"

namespace web {

struct RunOutcome {
  bool ran = false;           // a run was started
  int status = -1;            // its exit status
  std::string page_type;      // "HTML" or "VXML"
  std::string page_url;       // the result page, as the web server publishes it
  bool page_gone = false;     // the page named is no longer there (housekeeping removed it)
  std::string sound_url;      // the link the result page gives; "" when no sound was made
  std::string vxml_text;      // the VoiceXML document as the run wrote it
  std::vector<LoggedLine> lines;  // warnings and errors of the run's console
};

// What an answer shows besides the explanation and the run.
struct AnswerView {
  Lang lang = Lang::ES;
  std::string pack;            // the pack's name
  std::string text_lang = "es";  // the BCP 47 tag of the pack's texts (its language's)
  std::string id_suffix;       // "" for the first answer of a page, "-2" for the second, ...
  bool titled_by_pack = false;  // several answers side by side: each is headed by its pack
  int32_t mode = 0;
  std::vector<AnswerWarning> warnings;
  std::vector<Suggestion> suggestions;
  std::vector<std::pair<std::string, std::string>> keep;  // form fields a suggestion keeps
  std::string command;         // the command line of the run
  std::string curl;            // the curl call that gives the same answer
  RuleFormats formats;         // for refusals that name a rule's formats
};

// Whether an explanation speaks in the mode as text only (mode 1).
bool text_mode(int32_t mode);

// The answer's inner HTML.
std::string answer_html(const Explanation& ex, const RunOutcome& run, const AnswerView& v);
// The same, appended to h (as HTML, or inside a JSON string).
void answer_html_append(const Explanation& ex, const RunOutcome& run, const AnswerView& v,
                        HtmlOut& h);

// One answer as a JSON object: "pack", "explanation", "run" (when one ran), "warnings",
// "suggestions", "sentence", "command", "curl".
std::string answer_json(const Explanation& ex, const RunOutcome& run, const AnswerView& v);

// The warnings as items of the open JSON array, each naming its pack.
void warning_items(JsonWriter& a, const std::vector<AnswerWarning>& warnings,
                   const std::string& pack);

}  // namespace web

// The answer to one message: what will be (or was) said, as the explain library found it, and
// what the run left (the sound, the result page, the lines it logged). Rendered once as an
// HTML section of the page; the JSON answer carries the same section and the data beside it.
#pragma once

#include <string>
#include <vector>

#include "explain/explain.h"

namespace web {

struct RunOutcome {
  bool ran = false;           // a run was started
  int status = -1;            // its exit status
  std::string page_type;      // "HTML" or "VXML"
  std::string page_url;       // the result page, as the web server publishes it
  std::string sound_url;      // from the result page; "" when no sound was made
  std::string vxml_text;      // the VoiceXML document as the run wrote it
  std::vector<LoggedLine> lines;  // warnings and errors of the run's console
};

// The answer section's inner HTML.
std::string answer_html(const Explanation& ex, const RunOutcome& run);

// The answer as JSON members: "explanation", "run" (when one ran) and "html".
std::string answer_json(const Explanation& ex, const RunOutcome& run);

// The sound URL of a result page the process wrote: the play link of an HTML page or the
// __SOUND__ value of a VXML document (with the page's escapes undone); "" when there is none.
std::string sound_url_of_page(const std::string& page_text);

}  // namespace web

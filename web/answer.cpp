// Rendering an answer: the status first (spoken, DEFAULT, missing recordings, not spoken),
// then the player and downloads, the rule, the slots, the prompts and the logged lines.
#include "web/answer.h"

#include <cstdio>

#include "config/log.h"
#include "driver/html_escape.h"
#include "web/json.h"
#include "web/plain_words.h"

namespace web {
namespace {

// Builds the answer section a visitor sees, and its JSON counterpart, from an Explanation and a
// RunOutcome. answer_html joins the pieces in page order, and answer_json lays out the same data
// as members and then embeds that very HTML as a string, so one rendering serves both. Text taken
// from the message, the pack or the run goes through esc on its way into markup. sound_url_of_page
// works in the other direction: it finds the sound's address in a written result page and undoes
// the escapes. The functions share no state and work from their arguments alone.
std::string esc(std::string_view s) { return tts_html_escape(s); }

std::string seconds_text(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f s", s);
  return buf;
}

// A prompt's text for the visitor: a transcript's "{silence MS}" is said as a pause.
std::string shown_text(const std::string& text) {
  // The prefix is 9 characters long, so "{silence 300}" (13) gives substr(9, 3), "300", and is
  // shown as "(pause, 300 ms)". The prefix ends in a space, so a text that also ends in "}" has at
  // least 10 characters and the length cannot go below zero.
  constexpr std::string_view kSilence = "{silence ";
  if (text.starts_with(kSilence) && text.ends_with('}')) {
    return "(pause, " + text.substr(kSilence.size(), text.size() - kSilence.size() - 1) + " ms)";
  }
  return text;
}

// The lines to show: the run's own when it ran, else those of explaining.
const std::vector<LoggedLine>& shown_lines(const Explanation& ex, const RunOutcome& run) {
  // Returns a reference into one of the arguments, so the result must not outlive them.
  return run.ran ? run.lines : ex.lines;
}

// Tells only the first case that fits, so the order of the tests is a ranking: a DEFAULT answer
// that also lacks recordings mentions DEFAULT alone, and the prompt table still marks the gaps.
std::string status_html(const Explanation& ex, const RunOutcome& run) {
  const bool sound = run.ran ? !run.sound_url.empty() : ex.translated;
  std::string kind = "ok", text;
  // Exit status 1 is the one taken as a finished run, here and in player_html; 0 ends up in this
  // branch as well.
  if (run.ran && run.status != 1) {
    kind = "bad";
    text = "The run stopped before writing its result page (exit status " +
           std::to_string(run.status) + ").";
  } else if (!ex.translated) {
    kind = "bad";
    text = "Nothing will be said: the engine does not translate this message.";
  } else if (ex.default_rule) {
    kind = "warn";
    text = "No rule matched: DEFAULT. The pack\xe2\x80\x99s apology is said instead. Keywords "
           "are upper case and come first; pick one from the suggestions.";
  } else if (ex.missing) {
    kind = "warn";
    text = std::to_string(ex.missing) + " of " + std::to_string(ex.prompts.size()) +
           " prompts have no recording and are left out of the sound.";
  } else if (run.ran) {
    text = "Spoken with the rule " + ex.rule_name + ": " + seconds_text(ex.seconds) + " of sound.";
  } else {
    text = "The rule " + ex.rule_name + " will say " + std::to_string(ex.prompts.size()) +
           " prompts, " + seconds_text(ex.seconds) + " of sound. Press Speak to hear it.";
  }
  // Overrides the DEFAULT, missing and spoken texts chosen above, which would otherwise promise
  // sound after a run that gave no sound URL. An untranslated message keeps its own text, since
  // that already explains the silence.
  if (run.ran && run.status == 1 && !sound && ex.translated) {
    kind = "bad";
    text = "The run wrote its result page but made no sound.";
  }
  // The text was put together raw, rule name included, and is escaped once here; escaping a part
  // earlier would show its references literally.
  const char* word = kind == "ok" ? "Done: " : kind == "warn" ? "Warning: " : "Not spoken: ";
  return "<p id=\"answer-status\" class=\"status " + kind + "\"><strong>" + word + "</strong>" +
         esc(text) + "</p>\n";
}

// Empty unless a run finished, so a mere explanation offers no links.
std::string player_html(const Explanation& ex, const RunOutcome& run) {
  if (!run.ran || run.status != 1) return "";
  std::string h = "<div class=\"player\">\n";
  if (!run.sound_url.empty()) {
    h += "<audio id=\"player\" controls preload=\"auto\" src=\"" + esc(run.sound_url) +
         "\" aria-label=\"The announcement\"></audio>\n";
    // The duration is the one the explanation worked out, not one measured from the WAV. Both
    // branches leave the paragraph open for the links that follow.
    h += "<p class=\"links\"><a id=\"download-sound\" href=\"" + esc(run.sound_url) +
         "\" download>Download the sound (WAV, " + esc(seconds_text(ex.seconds)) + ")</a>";
  } else {
    h += "<p class=\"links\">";
  }
  h += " <a id=\"result-page\" href=\"" + esc(run.page_url) + "\">result page</a>";
  if (run.page_type == "VXML") {
    h += " <a id=\"download-vxml\" href=\"" + esc(run.page_url) +
         "\" download>Download the VoiceXML document</a>";
  }
  h += "</p>\n";
  if (run.page_type == "VXML") {
    h += "<h3>VoiceXML document</h3>\n<pre id=\"vxml-text\" tabindex=\"0\">" + esc(run.vxml_text) +
         "</pre>\n";
  }
  return h + "</div>\n";
}

// Describes the explanation only, so it reads the same before and after a run.
std::string details_html(const Explanation& ex) {
  if (!ex.translated) return "";
  std::string h = "<h3>Rule</h3>\n<p id=\"answer-rule\"><code>" + esc(ex.rule_name) + "</code>";
  if (ex.default_rule) h += " (no rule matched: DEFAULT)";
  h += "</p>\n";
  if (!ex.slots.empty()) {
    h += "<h3>Slots</h3>\n<table id=\"answer-slots\"><thead><tr><th scope=\"col\">Slot</th>"
         "<th scope=\"col\">Type</th><th scope=\"col\">Word</th></tr></thead><tbody>\n";
    for (size_t i = 0; i < ex.slots.size(); ++i) {
      h += "<tr><td>#" + std::to_string(i + 1) + "</td><td><code>" + esc(ex.slots[i].tag) +
           "</code></td><td>" + esc(ex.slots[i].word) + "</td></tr>\n";
    }
    h += "</tbody></table>\n";
  }
  h += "<h3>Prompts: " + std::to_string(ex.prompts.size()) + ", " + seconds_text(ex.seconds) +
       "</h3>\n<div class=\"scroll\" tabindex=\"0\" role=\"region\" aria-label=\"Prompts\">"
       "<table id=\"answer-prompts\"><thead><tr><th scope=\"col\">#</th><th scope=\"col\">Prompt"
       "</th><th scope=\"col\">Spanish text</th><th scope=\"col\">Duration</th></tr></thead>"
       "<tbody>\n";
  for (size_t i = 0; i < ex.prompts.size(); ++i) {
    const ExplainedPrompt& p = ex.prompts[i];
    // An empty file name is what marks a prompt as missing, while the status line counts with
    // ex.missing; whoever fills an Explanation must keep the two in step.
    const bool missing = p.file.empty();
    h += std::string("<tr") + (missing ? " class=\"missing\"" : "") + "><td>" +
         std::to_string(i + 1) + "</td><td><code>" + esc(p.entry) + "</code></td><td lang=\"es\">" +
         esc(shown_text(p.text)) + "</td><td>" + (missing ? "<strong>missing</strong>" : esc(seconds_text(p.seconds))) +
         "</td></tr>\n";
  }
  return h + "</tbody></table></div>\n";
}

// The caller must pass the list that matches ran, as answer_html does through shown_lines, or the
// heading would name the wrong source.
std::string lines_html(const std::vector<LoggedLine>& lines, bool ran) {
  std::string h = std::string("<h3>") + (ran ? "What the run logged" : "What the engine reports") +
                  "</h3>\n";
  if (lines.empty()) return h + "<p id=\"answer-lines\">No warnings and no errors.</p>\n";
  h += "<ul id=\"answer-lines\">\n";
  for (const LoggedLine& l : lines) {
    // Two classes only: a level other than TTS_LL_ERR is shown as a warning, and lines_json splits
    // them the same way.
    const bool err = l.level == TTS_LL_ERR;
    h += std::string("<li class=\"") + (err ? "bad" : "warn") + "\"><strong>" +
         (err ? "Error: " : "Warning: ") + "</strong>" + esc(plain_words(l.text)) +
         "<br><code class=\"raw\">" + esc(l.text) + "</code></li>\n";
  }
  return h + "</ul>\n";
}

std::string lines_json(const std::vector<LoggedLine>& lines) {
  JsonWriter a('[');
  for (const LoggedLine& l : lines) {
    a.item(JsonWriter('{')
               .str("level", l.level == TTS_LL_ERR ? "error" : "warning")
               .str("text", l.text)
               .str("plain", plain_words(l.text))
               .done());
  }
  return a.done();
}

// Undoes what the result page escaped: the HTML references and the script literal's "\".
std::string unescape_page_value(std::string v) {
  // Only the HTML references are decoded here; the backslashes of a script literal are dropped by
  // sound_url_of_page.
  struct Ref {
    const char* from;
    char to;
  };
  constexpr Ref REFS[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}};
  std::string out;
  // A single pass that never looks again at what it has put out: "&amp;lt;" becomes "&lt;", not
  // "<". A reference outside the table is copied byte by byte.
  for (size_t i = 0; i < v.size();) {
    bool done = false;
    for (const Ref& r : REFS) {
      if (v.compare(i, std::char_traits<char>::length(r.from), r.from) == 0) {
        out += r.to;
        i += std::char_traits<char>::length(r.from);
        done = true;
        break;
      }
    }
    if (!done) out += v[i++];
  }
  return out;
}

}  // namespace

// Tries the HTML link first and the VoiceXML variable second, so a VoiceXML document holding this
// exact link text would be read as an HTML page.
std::string sound_url_of_page(const std::string& page) {
  const std::string html_head = "<a href=\"";
  size_t at = page.find(html_head);
  if (at != std::string::npos) {
    at += html_head.size();
    const size_t end = page.find('"', at);
    if (end != std::string::npos) return unescape_page_value(page.substr(at, end - at));
  }
  // Matched to the letter, including the spaces around "="; a change in how the page is written
  // must be repeated here.
  const std::string vxml_head = "name=\"__SOUND__\" expr = \"'";
  at = page.find(vxml_head);
  if (at != std::string::npos) {
    at += vxml_head.size();
    // The value is a quoted script string inside a quoted attribute, so it ends where both quotes
    // meet.
    const size_t end = page.find("'\"", at);
    if (end != std::string::npos) {
      // The layers come off from the outside in: first the attribute's references, then the
      // backslashes of the script string.
      std::string v = unescape_page_value(page.substr(at, end - at));
      std::string out;
      for (size_t i = 0; i < v.size(); ++i) {
        // Skips the backslash and keeps the character after it, so "\'" gives "'" and a doubled
        // backslash gives one. A lone backslash at the end stays.
        if (v[i] == '\\' && i + 1 < v.size()) ++i;
        out += v[i];
      }
      return out;
    }
  }
  return "";
}

std::string answer_html(const Explanation& ex, const RunOutcome& run) {
  std::string h = std::string("<h2 id=\"answer-title\">") +
                  (run.ran ? "What was said" : "What will be said") + "</h2>\n";
  h += status_html(ex, run);
  h += player_html(ex, run);
  h += details_html(ex);
  h += lines_html(shown_lines(ex, run), run.ran);
  return h;
}

// Returns bare members without the outer braces, which the caller has to add. Prompt texts go out
// unchanged here, "{silence 300}" included.
std::string answer_json(const Explanation& ex, const RunOutcome& run) {
  JsonWriter slots('[');
  for (const ExplainedSlot& s : ex.slots) {
    slots.item(JsonWriter('{').str("type", s.tag).str("word", s.word).done());
  }
  JsonWriter prompts('[');
  for (const ExplainedPrompt& p : ex.prompts) {
    prompts.item(JsonWriter('{')
                     .str("prompt", p.entry)
                     .str("text", p.text)
                     .num("seconds", p.seconds)
                     .boolean("missing", p.file.empty())
                     .str("file", p.file)
                     .done());
  }
  JsonWriter e('{');
  // raw takes finished JSON, so the arrays are nested as they are; str would turn them into quoted
  // strings.
  e.boolean("translated", ex.translated)
      .str("rule", ex.rule_name)
      .boolean("default_rule", ex.default_rule)
      .raw("slots", slots.done())
      .raw("prompts", prompts.done())
      .num("seconds", ex.seconds)
      .integer("missing", static_cast<long long>(ex.missing))
      .raw("lines", lines_json(ex.lines));
  // These are always the lines of explaining; those of the run go under "run", whereas the HTML
  // shows just one of the two lists.
  std::string out = json_string("explanation") + ":" + e.done();
  if (run.ran) {
    JsonWriter r('{');
    r.integer("status", run.status)
        .str("page_type", run.page_type)
        .str("page_url", run.page_url)
        .str("sound_url", run.sound_url)
        .str("vxml", run.vxml_text)
        .raw("lines", lines_json(run.lines));
    out += "," + json_string("run") + ":" + r.done();
  }
  return out + "," + json_string("html") + ":" + json_string(answer_html(ex, run));
}

}  // namespace web

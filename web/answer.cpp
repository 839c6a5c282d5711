// Rendering an answer: the status first (spoken, warnings with their reasons, not spoken),
// the keyword the visitor may have meant, the whole sentence, the player and downloads, the
// commands, then the rule, the slots, the prompts and the logged lines.
#include "web/answer.h"

#include <charconv>
#include <cstdio>

#include "config/log.h"
#include "driver/html_escape.h"
#include "web/json.h"
#include "web/sentence.h"

namespace web {
namespace {

constexpr int32_t TEXT_MODE = 1;

std::string esc(std::string_view s) { return tts_html_escape(s); }

std::string seconds_text(double s) {
  // As printf's "%.2f s" writes it (to_chars promises the same digits), into as many bytes.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf - 3, s, std::chars_format::fixed, 2);
  if (r.ec != std::errc()) {
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
  }
  return std::string(buf, r.ptr).append(" s");
}

// A prompt's text for the visitor: a transcript's "{silence MS}" is said as a pause.
std::string shown_text(Lang lang, const std::string& text) {
  if (text.starts_with(SILENCE_PREFIX) && text.ends_with('}')) {
    const size_t at = SILENCE_PREFIX.size();
    return tr(lang, Txt::PAUSE, {text.substr(at, text.size() - at - 1)});
  }
  return text;
}

// The lines to show: the run's own when it ran, else those of explaining.
const std::vector<LoggedLine>& shown_lines(const Explanation& ex, const RunOutcome& run) {
  return run.ran ? run.lines : ex.lines;
}

std::string id(const char* name, const AnswerView& v) {
  return std::string(" id=\"") + name + v.id_suffix + "\"";
}

std::string status_html(const Explanation& ex, const RunOutcome& run, const AnswerView& v) {
  const Lang l = v.lang;
  std::string kind = "ok", text;
  if (run.ran && run.status != 1) {
    kind = "bad";
    text = tr(l, Txt::STATUS_RUN_STOPPED, {std::to_string(run.status)});
  } else if (!ex.translated) {
    kind = "bad";
    text = tr(l, Txt::STATUS_NOT_TRANSLATED);
  } else if (run.ran && !run.page_gone && run.sound_url.empty()) {
    kind = "bad";
    text = tr(l, Txt::STATUS_NO_SOUND);
  } else if (!v.warnings.empty()) {
    kind = "warn";
    text = tr(l, Txt::STATUS_WARNINGS);
  } else if (text_mode(v.mode)) {
    text = tr(l, Txt::STATUS_TEXT_MODE, {std::to_string(ex.prompts.size())});
  } else if (run.ran) {
    text = tr(l, Txt::STATUS_SPOKEN, {ex.rule_name, seconds_text(ex.seconds)});
  } else {
    text = tr(l, Txt::STATUS_WILL_SAY,
              {ex.rule_name, std::to_string(ex.prompts.size()), seconds_text(ex.seconds)});
  }
  const Txt word = kind == "ok" ? Txt::STATUS_DONE : kind == "warn" ? Txt::STATUS_WARNING
                                                                    : Txt::STATUS_NOT_SPOKEN;
  std::string h = "<p" + id("answer-status", v) + " class=\"status " + kind + "\"><strong>" +
                  esc(tr(l, word)) + "</strong>" + esc(text) + "</p>\n";
  if (!v.warnings.empty()) {
    h += "<ul" + id("answer-warnings", v) + " class=\"warnings\">\n";
    for (const AnswerWarning& w : v.warnings) {
      h += "<li data-kind=\"" + esc(w.kind) + "\">" + esc(w.text) + "</li>\n";
    }
    h += "</ul>\n";
  }
  return h;
}

// "¿Quiso decir SALDO?" with a button that fills the form in: a GET of the form with the
// message (so that it works without a script too); the script fills the field in place.
std::string suggestions_html(const AnswerView& v) {
  if (v.suggestions.empty()) return "";
  std::string h = "<div" + id("answer-suggestions", v) + " class=\"suggestions\">\n";
  for (const Suggestion& s : v.suggestions) {
    h += "<form method=\"get\" action=\"./\" class=\"suggestion\"><p>" +
         esc(tr(v.lang, Txt::SUGGEST_QUESTION, {s.keyword})) + "</p>\n";
    h += "<input type=\"hidden\" name=\"message\" value=\"" + esc(s.message) + "\">\n";
    for (const auto& [name, value] : v.keep) {
      h += "<input type=\"hidden\" name=\"" + esc(name) + "\" value=\"" + esc(value) + "\">\n";
    }
    h += "<button type=\"submit\" class=\"secondary suggest\" data-message=\"" + esc(s.message) +
         "\">" + esc(tr(v.lang, Txt::SUGGEST_BUTTON, {s.message})) + "</button></form>\n";
  }
  return h + "</div>\n";
}

std::string sentence_html(const Explanation& ex, const AnswerView& v) {
  const std::string s = spoken_sentence(ex, text_mode(v.mode));
  if (s.empty()) return "";
  return "<h3>" + esc(tr(v.lang, text_mode(v.mode) ? Txt::SENTENCE_TEXT_MODE : Txt::SENTENCE_TITLE)) +
         "</h3>\n<p" + id("answer-sentence", v) + " class=\"sentence\" lang=\"" + esc(v.text_lang) + "\">" + esc(s) +
         "</p>\n";
}

std::string player_html(const Explanation& ex, const RunOutcome& run, const AnswerView& v) {
  if (!run.ran || run.status != 1) return "";
  const Lang l = v.lang;
  std::string h = "<div class=\"player\">\n";
  if (run.page_gone) return h + "<p>" + esc(tr(l, Txt::RESULT_PAGE_GONE)) + "</p>\n</div>\n";
  if (!run.sound_url.empty()) {
    h += "<audio" + id("player", v) + " controls preload=\"auto\" src=\"" + esc(run.sound_url) +
         "\" aria-label=\"" + esc(tr(l, Txt::PLAYER_LABEL)) + "\"></audio>\n";
    h += "<p class=\"links\"><a" + id("download-sound", v) + " href=\"" + esc(run.sound_url) +
         "\" download>" + esc(tr(l, Txt::DOWNLOAD_SOUND, {seconds_text(ex.seconds)})) + "</a>";
  } else {
    h += "<p class=\"links\">";
  }
  h += " <a" + id("result-page", v) + " href=\"" + esc(run.page_url) + "\">" +
       esc(tr(l, Txt::RESULT_PAGE)) + "</a>";
  if (run.page_type == "VXML") {
    h += " <a" + id("download-vxml", v) + " href=\"" + esc(run.page_url) + "\" download>" +
         esc(tr(l, Txt::DOWNLOAD_VXML)) + "</a>";
  }
  h += "</p>\n";
  if (run.page_type == "VXML") {
    h += "<h3>" + esc(tr(l, Txt::VXML_TITLE)) + "</h3>\n<pre" + id("vxml-text", v) +
         " tabindex=\"0\">" + esc(run.vxml_text) + "</pre>\n";
  }
  return h + "</div>\n";
}

std::string copy_html(const AnswerView& v) {
  if (v.command.empty() && v.curl.empty()) return "";
  std::string h = "<h3>" + esc(tr(v.lang, Txt::COPY_TITLE)) + "</h3>\n";
  if (!v.command.empty()) {
    h += "<p>" + esc(tr(v.lang, Txt::COPY_COMMAND)) + "</p>\n<pre" + id("answer-command", v) +
         " tabindex=\"0\"><code>" + esc(v.command) + "</code></pre>\n";
  }
  if (!v.curl.empty()) {
    h += "<p>" + esc(tr(v.lang, Txt::COPY_CURL)) + "</p>\n<pre" + id("answer-curl", v) +
         " tabindex=\"0\"><code>" + esc(v.curl) + "</code></pre>\n";
  }
  return h;
}

std::string details_html(const Explanation& ex, const AnswerView& v) {
  if (!ex.translated) return "";
  const Lang l = v.lang;
  std::string h = "<h3>" + esc(tr(l, Txt::RULE_TITLE)) + "</h3>\n<p" + id("answer-rule", v) +
                  "><code>" + esc(ex.rule_name) + "</code>";
  if (ex.default_rule) h += esc(tr(l, Txt::RULE_DEFAULT_NOTE));
  h += "</p>\n";
  if (!ex.slots.empty()) {
    h += "<h3>" + esc(tr(l, Txt::SLOTS_TITLE)) + "</h3>\n<table" + id("answer-slots", v) +
         "><thead><tr><th scope=\"col\">" + esc(tr(l, Txt::COL_SLOT)) + "</th><th scope=\"col\">" +
         esc(tr(l, Txt::COL_TYPE)) + "</th><th scope=\"col\">" + esc(tr(l, Txt::COL_WORD)) +
         "</th></tr></thead><tbody>\n";
    for (size_t i = 0; i < ex.slots.size(); ++i) {
      h += "<tr><td>#" + std::to_string(i + 1) + "</td><td><code>" + esc(ex.slots[i].tag) +
           "</code></td><td>" + esc(ex.slots[i].word) + "</td></tr>\n";
    }
    h += "</tbody></table>\n";
  }
  const std::string prompts_title =
      tr(l, Txt::PROMPTS_TITLE, {std::to_string(ex.prompts.size()), seconds_text(ex.seconds)});
  h += "<h3>" + esc(prompts_title) + "</h3>\n<div class=\"scroll\" tabindex=\"0\" role=\"region\" "
       "aria-label=\"" + esc(prompts_title) + "\"><table" + id("answer-prompts", v) +
       "><thead><tr><th scope=\"col\">#</th><th scope=\"col\">" + esc(tr(l, Txt::COL_PROMPT)) +
       "</th><th scope=\"col\">" + esc(tr(l, Txt::COL_TEXT)) + "</th><th scope=\"col\">" +
       esc(tr(l, Txt::COL_DURATION)) + "</th></tr></thead><tbody>\n";
  for (size_t i = 0; i < ex.prompts.size(); ++i) {
    const ExplainedPrompt& p = ex.prompts[i];
    const bool missing = p.file.empty();
    h += std::string("<tr") + (missing ? " class=\"missing\"" : "") + "><td>" +
         std::to_string(i + 1) + "</td><td><code>" + esc(p.entry) + "</code></td><td lang=\"" +
         esc(v.text_lang) + "\">" +
         esc(shown_text(l, p.text)) + "</td><td>" +
         (missing ? "<strong>" + esc(tr(l, Txt::PROMPT_MISSING)) + "</strong>"
                  : esc(seconds_text(p.seconds))) +
         "</td></tr>\n";
  }
  return h + "</tbody></table></div>\n";
}

std::string lines_html(const std::vector<LoggedLine>& lines, bool ran, const AnswerView& v) {
  const Lang l = v.lang;
  std::string h = "<h3>" + esc(tr(l, ran ? Txt::LINES_RUN : Txt::LINES_ENGINE)) + "</h3>\n";
  if (lines.empty()) return h + "<p" + id("answer-lines", v) + ">" + esc(tr(l, Txt::LINES_NONE)) + "</p>\n";
  h += "<ul" + id("answer-lines", v) + ">\n";
  for (const LoggedLine& line : lines) {
    const bool err = line.level == TTS_LL_ERR;
    h += std::string("<li class=\"") + (err ? "bad" : "warn") + "\"><strong>" +
         esc(tr(l, err ? Txt::LINE_ERROR : Txt::LINE_WARNING)) + "</strong>" +
         esc(plain_words(l, line, v.formats)) + "<br><code class=\"raw\">" + esc(line.text) +
         "</code></li>\n";
  }
  return h + "</ul>\n";
}

std::string lines_json(const std::vector<LoggedLine>& lines, const AnswerView& v) {
  JsonWriter a('[');
  for (const LoggedLine& l : lines) {
    a.item(JsonWriter('{')
               .str("level", l.level == TTS_LL_ERR ? "error" : "warning")
               .str("text", l.text)
               .str("plain", plain_words(v.lang, l, v.formats))
               .done());
  }
  return a.done();
}

}  // namespace

bool text_mode(int32_t mode) { return mode == TEXT_MODE; }

std::string answer_html(const Explanation& ex, const RunOutcome& run, const AnswerView& v) {
  std::string h;
  if (v.titled_by_pack) {
    h = "<h3" + id("answer-pack-title", v) + " class=\"pack-title\">" +
        esc(tr(v.lang, Txt::ANSWER_PACK, {v.pack})) + "</h3>\n";
  } else {
    h = "<h2" + id("answer-title", v) + ">" +
        esc(tr(v.lang, run.ran ? Txt::ANSWER_TITLE_WAS : Txt::ANSWER_TITLE_WILL)) + "</h2>\n";
  }
  h += status_html(ex, run, v);
  h += suggestions_html(v);
  h += sentence_html(ex, v);
  h += player_html(ex, run, v);
  h += details_html(ex, v);
  h += copy_html(v);
  h += lines_html(shown_lines(ex, run), run.ran, v);
  return h;
}

std::string warnings_json(const std::vector<AnswerWarning>& warnings, const std::string& pack) {
  JsonWriter a('[');
  for (const AnswerWarning& w : warnings) {
    JsonWriter o('{');
    o.str("kind", w.kind);
    if (!w.word.empty()) o.str("word", w.word);
    if (!w.prompt.empty()) o.str("prompt", w.prompt);
    a.item(o.str("pack", pack).str("text", w.text).done());
  }
  return a.done();
}

std::string suggestions_json(const std::vector<Suggestion>& suggestions) {
  JsonWriter a('[');
  for (const Suggestion& s : suggestions) {
    a.item(JsonWriter('{').str("keyword", s.keyword).str("message", s.message).done());
  }
  return a.done();
}

std::string answer_json(const Explanation& ex, const RunOutcome& run, const AnswerView& v) {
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
  JsonWriter skipped('[');
  for (const std::string& w : ex.skipped_words) skipped.item(json_string(w));
  JsonWriter e('{');
  e.boolean("translated", ex.translated)
      .str("rule", ex.rule_name)
      .boolean("default_rule", ex.default_rule)
      .raw("slots", slots.done())
      .raw("skipped_words", skipped.done())
      .raw("prompts", prompts.done())
      .num("seconds", ex.seconds)
      .integer("missing", static_cast<long long>(ex.missing))
      .raw("lines", lines_json(ex.lines, v));
  JsonWriter out('{');
  out.str("pack", v.pack).raw("explanation", e.done());
  if (run.ran) {
    JsonWriter r('{');
    r.integer("status", run.status)
        .str("page_type", run.page_type)
        .str("page_url", run.page_url)
        .str("sound_url", run.sound_url)
        .str("vxml", run.vxml_text)
        .raw("lines", lines_json(run.lines, v));
    out.raw("run", r.done());
  }
  out.raw("warnings", warnings_json(v.warnings, v.pack))
      .raw("suggestions", suggestions_json(v.suggestions))
      .str("sentence", spoken_sentence(ex, text_mode(v.mode)))
      .str("command", v.command)
      .str("curl", v.curl);
  return out.done();
}

}  // namespace web

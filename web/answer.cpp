// Rendering an answer: the status first (spoken, warnings with their reasons, not spoken),
// the keyword the visitor may have meant, the whole sentence, the player and downloads, the
// commands, then the rule, the slots, the prompts and the logged lines.
#include "web/answer.h"

#include <charconv>
#include <cstdio>

#include "config/log.h"
#include "driver/html_escape.h"
#include "web/fixed_text.h"
#include "web/html_out.h"
#include "web/json.h"
#include "web/sentence.h"

namespace web {
namespace {

constexpr int32_t TEXT_MODE = 1;

std::string seconds_text(double s) {
  // As printf's "%.2f s" writes it, into as many bytes.
  char buf[32];
  char* end = fixed_text(buf, buf + sizeof buf - 3, s, 2);
  if (end == nullptr) {
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
  }
  return std::string(buf, end).append(" s");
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
  // Returns a reference into one of the arguments, so the result must not outlive them.
  return run.ran ? run.lines : ex.lines;
}

// Appends ' id="NAME-SUFFIX"'.
void put_id(HtmlOut& h, const char* name, const AnswerView& v) {
  h.tag(" id=\""_markup).markup(name).markup(v.id_suffix).tag("\""_markup);
}

// Appends "<a id=... href=\"URL\"[ download]>TEXT</a>", one of the player's links.
void put_link(HtmlOut& h, const char* id, const AnswerView& v, std::string_view url,
              bool download, std::string_view text) {
  h.tag("<a"_markup);
  put_id(h, id, v);
  h.tag(" href=\""_markup);
  h.text(url);
  if (download) h.tag("\" download>"_markup); else h.tag("\">"_markup);
  h.text(text);
  h.tag("</a>"_markup);
}

// Appends "<h3>TITLE</h3>\n".
void put_h3(HtmlOut& h, std::string_view title) {
  h.tag("<h3>"_markup);
  h.text(title);
  h.tag("</h3>\n"_markup);
}

void status_html(const Explanation& ex, const RunOutcome& run, const AnswerView& v,
                 HtmlOut& h) {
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
  h.tag("<p"_markup);
  put_id(h, "answer-status", v);
  h.tag(" class=\"status "_markup).markup(kind).tag("\"><strong>"_markup);
  h.text(tr(l, word));
  h.tag("</strong>"_markup);
  h.text(text);
  h.tag("</p>\n"_markup);
  if (!v.warnings.empty()) {
    h.tag("<ul"_markup);
    put_id(h, "answer-warnings", v);
    h.tag(" class=\"warnings\">\n"_markup);
    for (const AnswerWarning& w : v.warnings) {
      h.tag("<li data-kind=\""_markup);
      h.text(w.kind);
      h.tag("\">"_markup);
      h.text(w.text);
      h.tag("</li>\n"_markup);
    }
    h.tag("</ul>\n"_markup);
  }
}

// "¿Quiso decir SALDO?" with a button that fills the form in: a GET of the form with the
// message (so that it works without a script too); the script fills the field in place.
void suggestions_html(const AnswerView& v, HtmlOut& h) {
  if (v.suggestions.empty()) return;
  h.tag("<div"_markup);
  put_id(h, "answer-suggestions", v);
  h.tag(" class=\"suggestions\">\n"_markup);
  for (const Suggestion& s : v.suggestions) {
    h.tag("<form method=\"get\" action=\"./\" class=\"suggestion\"><p>"_markup);
    h.text(tr(v.lang, Txt::SUGGEST_QUESTION, {s.keyword}));
    h.tag("</p>\n<input type=\"hidden\" name=\"message\" value=\""_markup);
    h.text(s.message);
    h.tag("\">\n"_markup);
    for (const auto& [name, value] : v.keep) {
      h.tag("<input type=\"hidden\" name=\""_markup);
      h.text(name);
      h.tag("\" value=\""_markup);
      h.text(value);
      h.tag("\">\n"_markup);
    }
    h.tag("<button type=\"submit\" class=\"secondary suggest\" data-message=\""_markup);
    h.text(s.message);
    h.tag("\">"_markup);
    h.text(tr(v.lang, Txt::SUGGEST_BUTTON, {s.message}));
    h.tag("</button></form>\n"_markup);
  }
  h.tag("</div>\n"_markup);
}

void sentence_html(const Explanation& ex, const AnswerView& v, HtmlOut& h) {
  const std::string s = spoken_sentence(ex, text_mode(v.mode));
  if (s.empty()) return;
  put_h3(h, tr(v.lang, text_mode(v.mode) ? Txt::SENTENCE_TEXT_MODE : Txt::SENTENCE_TITLE));
  h.tag("<p"_markup);
  put_id(h, "answer-sentence", v);
  h.tag(" class=\"sentence\" lang=\""_markup);
  h.text(v.text_lang);
  h.tag("\">"_markup);
  h.text(s);
  h.tag("</p>\n"_markup);
}

void player_html(const Explanation& ex, const RunOutcome& run, const AnswerView& v,
                 HtmlOut& h) {
  if (!run.ran || run.status != 1) return;
  const Lang l = v.lang;
  h.tag("<div class=\"player\">\n"_markup);
  if (run.page_gone) {
    h.tag("<p>"_markup);
    h.text(tr(l, Txt::RESULT_PAGE_GONE));
    h.tag("</p>\n</div>\n"_markup);
    return;
  }
  if (!run.sound_url.empty()) {
    h.tag("<audio"_markup);
    put_id(h, "player", v);
    h.tag(" controls preload=\"auto\" src=\""_markup);
    h.text(run.sound_url);
    h.tag("\" aria-label=\""_markup);
    h.text(tr(l, Txt::PLAYER_LABEL));
    h.tag("\"></audio>\n<p class=\"links\">"_markup);
    put_link(h, "download-sound", v, run.sound_url, true,
             tr(l, Txt::DOWNLOAD_SOUND, {seconds_text(ex.seconds)}));
  } else {
    h.tag("<p class=\"links\">"_markup);
  }
  h.tag(" "_markup);
  put_link(h, "result-page", v, run.page_url, false, tr(l, Txt::RESULT_PAGE));
  if (run.page_type == "VXML") {
    h.tag(" "_markup);
    put_link(h, "download-vxml", v, run.page_url, true, tr(l, Txt::DOWNLOAD_VXML));
  }
  h.tag("</p>\n"_markup);
  if (run.page_type == "VXML") {
    put_h3(h, tr(l, Txt::VXML_TITLE));
    h.tag("<pre"_markup);
    put_id(h, "vxml-text", v);
    h.tag(" tabindex=\"0\">"_markup);
    h.text(run.vxml_text);
    h.tag("</pre>\n"_markup);
  }
  h.tag("</div>\n"_markup);
}

// A command to copy: its lead-in, then the command as code.
void put_command(HtmlOut& h, std::string_view lead_in, const char* name,
                 const std::string& command, const AnswerView& v) {
  h.tag("<p>"_markup);
  h.text(lead_in);
  h.tag("</p>\n<pre"_markup);
  put_id(h, name, v);
  h.tag(" tabindex=\"0\"><code>"_markup);
  h.text(command);
  h.tag("</code></pre>\n"_markup);
}

void copy_html(const AnswerView& v, HtmlOut& h) {
  if (v.command.empty() && v.curl.empty()) return;
  put_h3(h, tr(v.lang, Txt::COPY_TITLE));
  if (!v.command.empty()) put_command(h, tr(v.lang, Txt::COPY_COMMAND), "answer-command", v.command, v);
  if (!v.curl.empty()) put_command(h, tr(v.lang, Txt::COPY_CURL), "answer-curl", v.curl, v);
}

// Appends '<th scope="col">TEXT</th>'.
void put_th(HtmlOut& h, std::string_view text) {
  h.tag("<th scope=\"col\">"_markup);
  h.text(text);
  h.tag("</th>"_markup);
}

// Appends a decimal number.
void put_number(HtmlOut& h, size_t n) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  h.markup(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void details_html(const Explanation& ex, const AnswerView& v, HtmlOut& h) {
  if (!ex.translated) return;
  const Lang l = v.lang;
  put_h3(h, tr(l, Txt::RULE_TITLE));
  h.tag("<p"_markup);
  put_id(h, "answer-rule", v);
  h.tag("><code>"_markup);
  h.text(ex.rule_name);
  h.tag("</code>"_markup);
  if (ex.default_rule) h.text(tr(l, Txt::RULE_DEFAULT_NOTE));
  h.tag("</p>\n"_markup);
  if (!ex.slots.empty()) {
    put_h3(h, tr(l, Txt::SLOTS_TITLE));
    h.tag("<table"_markup);
    put_id(h, "answer-slots", v);
    h.tag("><thead><tr>"_markup);
    put_th(h, tr(l, Txt::COL_SLOT));
    put_th(h, tr(l, Txt::COL_TYPE));
    put_th(h, tr(l, Txt::COL_WORD));
    h.tag("</tr></thead><tbody>\n"_markup);
    for (size_t i = 0; i < ex.slots.size(); ++i) {
      h.tag("<tr><td>#"_markup);
      put_number(h, i + 1);
      h.tag("</td><td><code>"_markup);
      h.text(ex.slots[i].tag);
      h.tag("</code></td><td>"_markup);
      h.text(ex.slots[i].word);
      h.tag("</td></tr>\n"_markup);
    }
    h.tag("</tbody></table>\n"_markup);
  }
  const std::string prompts_title =
      tr(l, Txt::PROMPTS_TITLE, {std::to_string(ex.prompts.size()), seconds_text(ex.seconds)});
  put_h3(h, prompts_title);
  h.tag("<div class=\"scroll\" tabindex=\"0\" role=\"region\" aria-label=\""_markup);
  h.text(prompts_title);
  h.tag("\"><table"_markup);
  put_id(h, "answer-prompts", v);
  h.tag("><thead><tr><th scope=\"col\">#</th>"_markup);
  put_th(h, tr(l, Txt::COL_PROMPT));
  put_th(h, tr(l, Txt::COL_TEXT));
  put_th(h, tr(l, Txt::COL_DURATION));
  h.tag("</tr></thead><tbody>\n"_markup);
  const std::string missing_word = tr(l, Txt::PROMPT_MISSING);
  for (size_t i = 0; i < ex.prompts.size(); ++i) {
    const ExplainedPrompt& p = ex.prompts[i];
    const bool missing = p.file.empty();
    if (missing) {
      h.tag("<tr class=\"missing\"><td>"_markup);
    } else {
      h.tag("<tr><td>"_markup);
    }
    put_number(h, i + 1);
    h.tag("</td><td><code>"_markup);
    h.text(p.entry);
    h.tag("</code></td><td lang=\""_markup).text(v.text_lang).tag("\">"_markup);
    h.text(shown_text(l, p.text));
    h.tag("</td><td>"_markup);
    if (missing) {
      h.tag("<strong>"_markup).text(missing_word).tag("</strong>"_markup);
    } else {
      h.text(seconds_text(p.seconds));
    }
    h.tag("</td></tr>\n"_markup);
  }
  h.tag("</tbody></table></div>\n"_markup);
}

void lines_html(const std::vector<LoggedLine>& lines, bool ran, const AnswerView& v,
                HtmlOut& h) {
  const Lang l = v.lang;
  put_h3(h, tr(l, ran ? Txt::LINES_RUN : Txt::LINES_ENGINE));
  if (lines.empty()) {
    h.tag("<p"_markup);
    put_id(h, "answer-lines", v);
    h.tag(">"_markup);
    h.text(tr(l, Txt::LINES_NONE));
    h.tag("</p>\n"_markup);
    return;
  }
  h.tag("<ul"_markup);
  put_id(h, "answer-lines", v);
  h.tag(">\n"_markup);
  for (const LoggedLine& line : lines) {
    const bool err = line.level == TTS_LL_ERR;
    if (err) {
      h.tag("<li class=\"bad\"><strong>"_markup);
    } else {
      h.tag("<li class=\"warn\"><strong>"_markup);
    }
    h.text(tr(l, err ? Txt::LINE_ERROR : Txt::LINE_WARNING));
    h.tag("</strong>"_markup);
    h.text(plain_words(l, line, v.formats));
    h.tag("<br><code class=\"raw\">"_markup);
    h.text(line.text);
    h.tag("</code></li>\n"_markup);
  }
  h.tag("</ul>\n"_markup);
}

// The lines as an array member, in place.
void lines_json(JsonWriter& w, std::string_view key, const std::vector<LoggedLine>& lines,
                const AnswerView& v) {
  w.open(key, '[');
  for (const LoggedLine& l : lines) {
    w.open_item('{')
        .str("level", l.level == TTS_LL_ERR ? "error" : "warning")
        .str("text", l.text)
        .str("plain", plain_words(v.lang, l, v.formats))
        .close();
  }
  w.close();
}

// The warnings as items of the open array, each naming its pack.
void suggestion_items(JsonWriter& a, const std::vector<Suggestion>& suggestions) {
  for (const Suggestion& s : suggestions) {
    a.open_item('{').str("keyword", s.keyword).str("message", s.message).close();
  }
}

}  // namespace

bool text_mode(int32_t mode) { return mode == TEXT_MODE; }

std::string answer_html(const Explanation& ex, const RunOutcome& run, const AnswerView& v) {
  std::string h;
  HtmlOut out(&h, false);
  answer_html_append(ex, run, v, out);
  return h;
}

void answer_html_append(const Explanation& ex, const RunOutcome& run, const AnswerView& v,
                        HtmlOut& h) {
  if (v.titled_by_pack) {
    h.tag("<h3"_markup);
    put_id(h, "answer-pack-title", v);
    h.tag(" class=\"pack-title\">"_markup).text(tr(v.lang, Txt::ANSWER_PACK, {v.pack}));
    h.tag("</h3>\n"_markup);
  } else {
    h.tag("<h2"_markup);
    put_id(h, "answer-title", v);
    h.tag(">"_markup).text(tr(v.lang, run.ran ? Txt::ANSWER_TITLE_WAS : Txt::ANSWER_TITLE_WILL));
    h.tag("</h2>\n"_markup);
  }
  status_html(ex, run, v, h);
  suggestions_html(v, h);
  sentence_html(ex, v, h);
  player_html(ex, run, v, h);
  details_html(ex, v, h);
  copy_html(v, h);
  lines_html(shown_lines(ex, run), run.ran, v, h);
}

void warning_items(JsonWriter& a, const std::vector<AnswerWarning>& warnings,
                   const std::string& pack) {
  for (const AnswerWarning& w : warnings) {
    a.open_item('{').str("kind", w.kind);
    if (!w.word.empty()) a.str("word", w.word);
    if (!w.prompt.empty()) a.str("prompt", w.prompt);
    a.str("pack", pack).str("text", w.text).close();
  }
}

std::string answer_json(const Explanation& ex, const RunOutcome& run, const AnswerView& v) {
  JsonWriter out('{');
  out.str("pack", v.pack).open("explanation", '{');
  out.boolean("translated", ex.translated)
      .str("rule", ex.rule_name)
      .boolean("default_rule", ex.default_rule)
      .open("slots", '[');
  for (const ExplainedSlot& s : ex.slots) {
    out.open_item('{').str("type", s.tag).str("word", s.word).close();
  }
  out.close().open("skipped_words", '[');
  for (const std::string& w : ex.skipped_words) out.string_item(w);
  out.close().open("prompts", '[');
  for (const ExplainedPrompt& p : ex.prompts) {
    out.open_item('{')
        .str("prompt", p.entry)
        .str("text", p.text)
        .num("seconds", p.seconds)
        .boolean("missing", p.file.empty())
        .str("file", p.file)
        .close();
  }
  out.close()
      .num("seconds", ex.seconds)
      .integer("missing", static_cast<long long>(ex.missing));
  lines_json(out, "lines", ex.lines, v);
  out.close();
  if (run.ran) {
    out.open("run", '{')
        .integer("status", run.status)
        .str("page_type", run.page_type)
        .str("page_url", run.page_url)
        .str("sound_url", run.sound_url)
        .str("vxml", run.vxml_text);
    lines_json(out, "lines", run.lines, v);
    out.close();
  }
  out.open("warnings", '[');
  warning_items(out, v.warnings, v.pack);
  out.close().open("suggestions", '[');
  suggestion_items(out, v.suggestions);
  out.close()
      .str("sentence", spoken_sentence(ex, text_mode(v.mode)))
      .str("command", v.command)
      .str("curl", v.curl);
  return out.done();
}

}  // namespace web

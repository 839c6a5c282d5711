// The request handler of quorva-web: a request and its configuration in, the response out.
#include "web/cgi.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <vector>

#include "config/run_context.h"
#include "config/status_channel.h"
#include "driver/housekeeping.h"
#include "driver/result_page.h"
#include "driver/run.h"
#include "driver/run_limits.h"
#include "explain/explain.h"
#include "langpack/language_table.h"
#include "langpack/rule_focus.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "web/answer.h"
#include "web/budget.h"
#include "web/copy_commands.h"
#include "driver/html_escape.h"
#include "web/form_decode.h"
#include "web/form_page.h"
#include "web/json.h"
#include "web/page_name.h"
#include "web/plain_words.h"
#include "web/rule_examples.h"
#include "web/speak_request.h"
#include "web/suggest.h"
#include "web/texts.h"
#include "web/warnings.h"
#include "web/url_encode.h"
#include "web/web_limits.h"

namespace web {
namespace {

constexpr const char* JSON_TYPE = "application/json; charset=utf-8";

// The media type without parameters, in lower case.
std::string media_type(std::string_view content_type) {
  std::string t;
  for (char c : content_type.substr(0, content_type.find(';'))) {
    if (c == ' ' || c == '\t') continue;
    t.push_back(text_lower(c));
  }
  return t;
}

// The refusals as items of the open JSON array.
void error_items(JsonWriter& a, Lang lang, const std::vector<FieldError>& errors) {
  for (const FieldError& e : errors) {
    a.open_item('{')
        .str("field", e.field)
        .str("label", field_label(lang, e.field))
        .str("text", e.text)
        .close();
  }
}

// One pack's answer: what explaining found, what its run left, how it is shown.
struct PackAnswer {
  WebPack pack;
  std::string language_id;  // argument 2 of its runs
  Explanation ex;
  RunOutcome run;
  AnswerView view;
  std::string page;     // the page name its run was given
  std::string statuses;  // and the machine lines of the run's status channel
};

// The request's state while it is answered: the configuration, the pack loaded, the page.
struct Context {
  const WebConfig& cfg;
  const CgiServices& services;
  Lang lang = Lang::ES;
  std::string nonce;
  std::string site_url;  // the front end's address, for the curl call
  bool pack_loaded = false;
  ExplainPack pack;
  FormView view;
  std::vector<PackAnswer> answers;
  // A form post whose answer is a redirect shows nothing but its Location: its packs are
  // loaded for the message alone and its answers hold only what decides the runs, until a
  // refusal's page needs them whole (show_in_full).
  bool brief = false;
  // A brief post and a JSON answer load their packs with a quiet focus on the message (the
  // JSON answer's with the prompts' texts), until an answer needs the whole pack.
  bool focused = false;
  // An answer in JSON shows no page: its packs give no keywords.
  bool json = false;
  // The configuration of the pack loaded, read as a run reads it.
  RunContext run{};
};

// Loads a pack for a mode. The page's keywords come from the first pack loaded.
bool load_pack(Context* c, const WebPack& pack, const std::string& mode_text, std::string* err) {
  // A focused load shows nothing of the pack's log, and so judges only the lines it may keep.
  // Its contents need only what translating looks up, unless the prompts' texts are shown in
  // a mode whose texts come from the contents (0 and 2).
  const int32_t mode = text_to_int(mode_text);
  const RuleFocus focus(c->view.values.message, true, c->brief || text_mode(mode));
  // The reader's messages are taken as values: no answer shows them, and no log line is
  // made of them for a console that goes nowhere.
  Statuses loading;
  c->pack_loaded = explain_load_pack(c->run, pack.config_dir, mode, &c->pack, err,
                                     c->focused ? &focus : nullptr, !c->brief, &loading);
  // Nor is anything said of the explanation's own lines, which the answer takes as values.
  c->pack.console = false;
  if (c->pack_loaded && !c->brief && !c->json && c->view.keywords.empty()) {
    c->view.keywords = rule_examples(tts_get_rules(c->pack.languages, c->pack.id));
  }
  return c->pack_loaded;
}

// The formats of the loaded pack's rules, for refusals that name them: the rules' slots are
// kept, and put in words only for a rule a refusal names.
RuleFormats formats_of_loaded(const Context& c) {
  auto slots = std::make_shared<std::map<std::string, Rule>>();
  for (const Rule& r : tts_get_rules(c.pack.languages, c.pack.id)) {
    (*slots)[r.name] = Rule{r.name, r.slots, {}};
  }
  const Lang lang = c.lang;
  return [slots, lang](const std::string& rule) {
    auto f = slots->find(rule);
    return f == slots->end() ? std::string() : rule_formats(lang, f->second);
  };
}

// The packs a request asks for: one by name, every one for PACK_ALL, the first for none.
// False when the name is none of the site's.
bool chosen_packs(const WebConfig& cfg, const std::string& name, std::vector<WebPack>* out) {
  const std::vector<WebPack> all = site_packs(cfg);
  if (name.empty()) {
    *out = {all[0]};
    return true;
  }
  if (name == PACK_ALL) {
    *out = all;
    return true;
  }
  for (const WebPack& p : all) {
    if (p.name == name) {
      *out = {p};
      return true;
    }
  }
  return false;
}

// The names of the site's packs, the default first, for the page's choice of pack.
std::vector<std::string> pack_names(const WebConfig& cfg) {
  std::vector<std::string> names;
  for (const WebPack& p : site_packs(cfg)) names.push_back(p.name);
  return names;
}

// The fields of the form as sent (without the action), for the curl call and the suggestions.
std::vector<std::pair<std::string, std::string>> form_fields(const Context& c,
                                                             const std::string& pack) {
  const SpeakRequest& sr = c.view.values;
  std::vector<std::pair<std::string, std::string>> f = {{FIELD_MESSAGE, sr.message},
                                                        {FIELD_MODE, sr.mode},
                                                        {FIELD_TYPE, sr.page_type},
                                                        {FIELD_LSN, sr.lsn}};
  if (c.view.packs.size() > 1) f.push_back({FIELD_PACK, pack});
  f.push_back({FIELD_LANG, lang_code(c.lang)});
  return f;
}

TtsArguments run_arguments(const Context& c, const PackAnswer& a, const std::string& page_name) {
  const SpeakRequest& sr = c.view.values;
  TtsArguments args;
  args.config_dir = a.pack.config_dir;
  args.language_id = a.language_id;
  // The message as it was checked: the process's own limit is on its argument as given, which
  // blanks around the message would push past.
  args.message = sr.checked_message;
  args.mode = sr.mode;
  args.lsn = sr.lsn;
  args.page_name = page_name;
  args.page_type = sr.page_type;
  args.url_prefix = c.cfg.sound_url_prefix;
  return args;
}

// Explains the form's message with the loaded pack into an answer (its run, if any, is kept).
// The transcripts are read only here: a page without a message to explain does not need them.
void explain_answer(Context* c, PackAnswer* answer) {
  PackAnswer& a = *answer;
  const WebPack& pack = a.pack;
  a.language_id = pack.language_id.empty() ? tts_get_cfg_param(c->run, "id").value_or("")
                                           : pack.language_id;
  const SpeakRequest& sr = c->view.values;
  if (c->brief) {
    a.ex = explain_sound(c->pack, sr.message, sr.lsn);
    return;
  }
  std::string ignored;
  if (!pack.transcripts.empty()) {
    explain_read_transcripts(pack.transcripts, &c->pack.transcripts, &ignored);
  }
  a.ex = explain_message(c->pack, sr.message, sr.lsn);
  AnswerView& v = a.view;
  v = AnswerView();
  v.lang = c->lang;
  v.pack = pack.name;
  if (c->pack.language != nullptr) v.text_lang = c->pack.language->text_tag;
  v.mode = text_to_int(sr.mode);
  v.warnings = answer_warnings(c->lang, a.ex, sr.message, v.mode);
  if (!a.ex.translated || a.ex.default_rule) {
    v.suggestions = keyword_suggestions(sr.message, tts_get_rules(c->pack.languages, c->pack.id));
  }
  for (auto& f : form_fields(*c, pack.name)) {
    if (f.first != FIELD_MESSAGE) v.keep.push_back(f);
  }
  v.formats = formats_of_loaded(*c);
}

PackAnswer& explain_into(Context* c, const WebPack& pack) {
  PackAnswer& a = c->answers.emplace_back();
  a.pack = pack;
  explain_answer(c, &a);
  return a;
}

// Names the answers side by side (when there are several) and fills in their commands.
void finish_answers(Context* c, const std::string& action) {
  const bool several = c->answers.size() > 1;
  for (size_t i = 0; i < c->answers.size(); ++i) {
    PackAnswer& a = c->answers[i];
    a.view.titled_by_pack = several;
    a.view.id_suffix = i == 0 ? "" : "-" + std::to_string(i + 1);
    std::string page = a.run.page_url.substr(a.run.page_url.rfind('/') + 1);
    if (page.empty() && c->services.page_name) {
      page = c->services.page_name(c->view.values.page_type == "VXML" ? "vxml" : "html");
    }
    a.view.command = command_line(run_arguments(*c, a, page));
    auto fields = form_fields(*c, a.pack.name);
    fields.push_back({FIELD_ACTION, action});
    a.view.curl = curl_call(c->site_url, fields);
  }
}

// The answer section, appended to h.
void answers_html_append(const Context& c, HtmlOut& h) {
  if (c.answers.empty()) return;
  if (c.answers.size() == 1) {
    const PackAnswer& a = c.answers[0];
    answer_html_append(a.ex, a.run, a.view, h);
    return;
  }
  const bool ran = c.answers[0].run.ran;
  h.tag("<h2 id=\"answer-title\">"_markup)
      .text(tr(c.lang, ran ? Txt::ANSWER_TITLE_WAS : Txt::ANSWER_TITLE_WILL))
      .tag("</h2>\n<div class=\"side-by-side\">\n"_markup);
  for (const PackAnswer& a : c.answers) {
    h.tag("<div role=\"group\" aria-labelledby=\"answer-pack-title"_markup)
        .markup(a.view.id_suffix)
        .tag("\">\n"_markup);
    answer_html_append(a.ex, a.run, a.view, h);
    h.tag("</div>\n"_markup);
  }
  h.tag("</div>\n"_markup);
}

std::string answers_html(const Context& c) {
  std::string h;
  HtmlOut out(&h, false);
  answers_html_append(c, out);
  return h;
}

CgiResponse page_response(Context* c, int status) {
  CgiResponse r;
  r.status = status;
  r.nonce = c->nonce;
  c->view.nonce = c->nonce;
  c->view.lang = c->lang;
  r.body = form_page(c->view);
  return r;
}

// Every JSON answer: ok (a sound was or will be made), the refusals, the warnings of every
// pack, the first answer's members, every answer, and the answer section's HTML.
CgiResponse json_response(const Context& c, int status, bool ok) {
  CgiResponse r;
  r.status = status;
  r.content_type = JSON_TYPE;
  JsonWriter out('{');
  out.boolean("ok", ok).str("lang", lang_code(c.lang)).open("errors", '[');
  error_items(out, c.lang, c.view.errors);
  out.close();
  out.open("warnings", '[');
  for (const PackAnswer& a : c.answers) warning_items(out, a.view.warnings, a.pack.name);
  out.close();
  r.body = out.done();
  if (!c.answers.empty()) {
    // Appended in place: the answers and the HTML are the bulk of the body.
    std::string& body = r.body;
    body.pop_back();
    for (size_t i = 0; i < c.answers.size(); ++i) {
      const PackAnswer& a = c.answers[i];
      const std::string j = answer_json(a.ex, a.run, a.view);
      if (i == 0) {
        // Room for every answer twice over and the HTML, which is longer than an answer's JSON,
        // so that the body is not copied as it grows.
        body.reserve(body.size() + 4 * c.answers.size() * j.size());
        body.append(",").append(j, 1, j.size() - 2).append(",");
        json_string_append("answers", &body);
        body.append(":[");
      } else {
        body.append(",");
      }
      body.append(j);
    }
    body.append("],");
    json_string_append("html", &body);
    body.append(":\"");
    HtmlOut html(&body, true);
    answers_html_append(c, html);
    body.append("\"}");
  }
  return r;
}

// A request that is not a form at all: its one error for the whole form, or a plain page.
CgiResponse error(Context* c, int status, Txt title, const std::string& text, bool json) {
  if (json) {
    c->view.errors = {{"", tr(c->lang, title) + ": " + text}};
    c->answers.clear();
    return json_response(*c, status, false);
  }
  CgiResponse r;
  r.status = status;
  r.body = error_page(c->lang, tr(c->lang, title), text);
  return r;
}

// A refusal (422, 503, 500) in the form the request asked for.
CgiResponse refuse(Context* c, int status, bool json) {
  if (json) return json_response(*c, status, false);
  c->view.answer_html = answers_html(*c);
  return page_response(c, status);
}

// A directory the loaded configuration names ("res_dir", "lpsounds"), with its separator.
std::string configured_dir(RunContext& run, const char* key) {
  std::string dir = tts_get_cfg_param(run, key).value_or("");
  plat_add_separator(&dir);
  return dir;
}

// What a run left: its page, the VXML text, and the sound the run names after its page when
// it made one (a regular file there), with the link the page gives it: both by the run's own
// rules, from its arguments and the pack's configuration.
RunOutcome outcome_of_page(const WebConfig& cfg, RunContext& run, const std::string& page_name,
                           const std::string& page_type) {
  RunOutcome o;
  o.ran = true;
  o.status = 1;
  o.page_type = page_type;
  o.page_url = cfg.pages_url + page_name;
  const bool vxml = page_type == "VXML";
  std::string text;
  if (!plat_read_file(configured_dir(run, "res_dir") + page_name, &text)) {
    o.page_gone = true;
    return o;
  }
  if (vxml) o.vxml_text = std::move(text);
  struct stat st{};
  const std::string sound_path =
      plat_path_join(tts_get_cfg_param(run, "lpsounds").value_or(""), tts_sound_name(page_name));
  if (lstat(sound_path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    RunSettings s;
    s.wwwroot = tts_get_cfg_param(run, "wwwroot").value_or(RUN_DEFAULT_WWWROOT);
    s.url_prefix = cfg.sound_url_prefix;
    o.sound_url = tts_page_sound_url(s, sound_path, vxml);
  }
  return o;
}

// The result pages a landing names, one per pack ("" when the list does not fit).
std::vector<std::string> result_pages(const std::string& result, size_t packs) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos <= result.size() && out.size() <= packs) {
    size_t end = result.find(',', pos);
    if (end == std::string::npos) end = result.size();
    out.push_back(result.substr(pos, end - pos));
    pos = end + 1;
  }
  if (out.size() != packs) return {};
  for (const std::string& p : out) {
    if (!is_page_name(p)) return {};
  }
  return out;
}

CgiResponse get_page(Context* c, const std::vector<FormField>& fields, const WebConfig* cfg) {
  std::vector<FieldError> ignored;
  speak_request_from_form(fields, c->lang, &c->view.values, &ignored);
  if (!cfg) return page_response(c, 200);
  c->view.packs = pack_names(*cfg);
  const SpeakRequest& v = c->view.values;
  std::vector<WebPack> packs;
  if (!chosen_packs(*cfg, v.pack, &packs)) chosen_packs(*cfg, "", &packs);
  // action=check (where a check without a script is redirected to) and action=spoken (where
  // a run without a script lands): the answer of explaining, which starts no run, and the
  // result pages the runs left.
  const std::vector<std::string> pages =
      v.spoken ? result_pages(v.result, packs.size()) : std::vector<std::string>();
  const bool answer = !v.message.empty() && (v.check_only || !pages.empty());
  std::string err;
  for (size_t i = 0; i < packs.size(); ++i) {
    if (!load_pack(c, packs[i], v.mode, &err)) break;
    if (!answer) break;
    PackAnswer& a = explain_into(c, packs[i]);
    if (!pages.empty()) {
      a.run = outcome_of_page(*cfg, c->run, pages[i], v.page_type);
    }
  }
  finish_answers(c, v.check_only ? "check" : "speak");
  c->view.answer_html = answers_html(*c);
  return page_response(c, 200);
}

// What the run of an answer left, read with its pack loaded: the page and its sound, the
// run's logged lines.
void settle_run(Context& c, PackAnswer* a) {
  if (a->run.status == 1) {
    a->run = outcome_of_page(c.cfg, c.run, a->page, c.view.values.page_type);
  }
  a->run.lines = explain_run_lines(status_channel_read(a->statuses));
}

// A brief form post that is refused shows its page after all: the page's keywords, and every
// answer explained in full with what its run left, as a post explained in full from the start
// shows them.
void show_in_full(Context* c, const WebPack& first) {
  if (!c->brief) return;
  c->brief = false;
  c->focused = false;
  std::string ignored;
  if (c->answers.empty()) load_pack(c, first, c->view.values.mode, &ignored);
  for (PackAnswer& a : c->answers) {
    if (!load_pack(c, a.pack, c->view.values.mode, &ignored)) continue;
    explain_answer(c, &a);
    if (a.run.ran) settle_run(*c, &a);
  }
}

// The query that shows a form again as it was sent, with an action of its own.
std::string landing_query(const SpeakRequest& sr, Lang lang, const char* action,
                          const std::string& result) {
  std::string q = form_query(sr, sr.message, lang);
  q.append("&").append(FIELD_ACTION).append("=").append(action);
  if (!result.empty()) {
    q.append("&").append(FIELD_RESULT).append("=");
    url_encode_append(result, &q);
  }
  return q;
}

// A 303 to the form shown again as it was sent, with an action of its own.
CgiResponse redirect(const SpeakRequest& sr, Lang lang, const char* action,
                     const std::string& result) {
  CgiResponse r;
  r.status = 303;
  r.location = "./" + landing_query(sr, lang, action, result);
  return r;
}

CgiResponse speak(Context* c, const std::vector<FormField>& fields, bool wants_json,
                  bool brief) {
  SpeakRequest& sr = c->view.values;
  const bool valid = speak_request_from_form(fields, c->lang, &sr, &c->view.errors);
  const bool json = wants_json || sr.json;
  c->json = json;
  std::vector<WebPack> packs;
  if (!chosen_packs(c->cfg, sr.pack, &packs)) {
    c->view.errors.push_back({FIELD_PACK, tr(c->lang, Txt::ERR_PACK)});
    chosen_packs(c->cfg, "", &packs);
  }
  c->view.packs = pack_names(c->cfg);
  if (!valid || !c->view.errors.empty()) {
    std::string ignored;
    load_pack(c, packs[0], sr.mode, &ignored);  // for the page's keywords
    return refuse(c, 422, json);
  }

  c->brief = brief && !json;
  c->focused = brief;
  // A focused post refused before any run is explained again, in full; so is a JSON answer
  // whose suggestions (for the fallback rule) come from every rule of the pack.
  const auto again_in_full = [&] {
    c->view.errors.clear();
    c->view.keywords.clear();
    c->answers.clear();
    c->brief = false;
    c->focused = false;
    return speak(c, fields, wants_json, false);
  };
  std::string err;
  for (const WebPack& p : packs) {
    if (!load_pack(c, p, sr.mode, &err)) {
      if (c->focused) return again_in_full();
      c->answers.clear();
      c->view.errors.push_back({"", tr(c->lang, Txt::ERR_PACK_LOAD, {err})});
      return refuse(c, 500, json);
    }
    const PackAnswer& a = explain_into(c, p);
    if (c->focused && (!a.ex.translated || (!c->brief && a.ex.default_rule))) {
      return again_in_full();
    }
    if (a.ex.translated) continue;
    // The engine would refuse it: say why, and start no run.
    std::string why;
    for (const LoggedLine& l : a.ex.lines) {
      if (l.level == TTS_LL_ERR) {
        why += (why.empty() ? "" : " ") + plain_words(c->lang, l, a.view.formats);
      }
    }
    c->view.errors.push_back(
        {FIELD_MESSAGE, why.empty() ? tr(c->lang, Txt::ERR_NOT_TRANSLATED) : why});
  }
  if (!c->view.errors.empty()) {
    finish_answers(c, sr.check_only ? "check" : "speak");
    return refuse(c, 422, json);
  }
  if (sr.check_only) {
    if (json) {
      finish_answers(c, "check");
      return json_response(*c, 200, true);
    }
    // Post/Redirect/Get, so that Back and refresh find the form and the answer again.
    return redirect(sr, c->lang, "check", "");
  }

  // The budget: a run slot, and room for each pack's sound.
  std::string why;
  const bool slot = c->services.take_run_slot(c->cfg, &why);
  // A broken slot file or record, or a state directory that cannot hold them: a fault of the
  // server's configuration, not a busy site. A run that found another slot goes on.
  const auto state_fault = [&](const std::string& reason, Txt what) {
    log_state_dir_fault(c->cfg, reason);
    c->answers.clear();
    show_in_full(c, packs[0]);
    c->view.errors.push_back({"", tr(c->lang, what, {reason})});
    return refuse(c, 500, json);
  };
  if (!why.empty()) {
    if (!slot) return state_fault(why, Txt::ERR_STATE_DIR);
    log_state_dir_fault(c->cfg, why);
  }
  if (!slot) {
    c->answers.clear();
    show_in_full(c, packs[0]);
    c->view.errors.push_back(
        {"", tr(c->lang, Txt::ERR_BUSY, {std::to_string(c->cfg.budget.retry_after)})});
    CgiResponse r = refuse(c, 503, json);
    r.retry_after = c->cfg.budget.retry_after;
    return r;
  }

  // One run per pack, each with its own reservation of room for its sound.
  std::string result;
  bool all_ran = true;
  for (size_t i = 0; i < c->answers.size(); ++i) {
    PackAnswer& a = c->answers[i];
    if (c->answers.size() > 1 && !load_pack(c, a.pack, sr.mode, &err)) {
      c->view.errors.push_back({"", tr(c->lang, Txt::ERR_PACK_LOAD, {err})});
      show_in_full(c, packs[0]);
      return refuse(c, 500, json);
    }
    int retry_after = 0;
    std::string fault;
    const std::string sounds_dir = configured_dir(c->run, "lpsounds");
    const std::optional<std::string> hold = tts_get_cfg_param(c->run, "hold");
    if (!c->services.reserve_sound(c->cfg, sounds_dir, hold, a.ex.wav_bytes, &retry_after,
                                   &fault)) {
      if (!fault.empty()) return state_fault(fault, Txt::ERR_STATE_SOUNDS);
      c->answers.resize(i);  // the runs made so far are shown
      show_in_full(c, packs[0]);
      const int minutes = retry_after > 60 ? (retry_after + 59) / 60 : 1;
      c->view.errors.push_back(
          {"", tr(c->lang, Txt::ERR_FULL,
                  {minutes > 1 ? tr(c->lang, Txt::IN_MINUTES, {std::to_string(minutes)})
                               : tr(c->lang, Txt::IN_A_MINUTE)})});
      finish_answers(c, "speak");
      CgiResponse r = refuse(c, 503, json);
      r.retry_after = retry_after;
      return r;
    }
    const std::string page = c->services.page_name(sr.page_type == "VXML" ? "vxml" : "html");
    if (page.empty()) {
      c->services.sound_written(c->cfg, sounds_dir, "");
      return error(c, 500, Txt::REQ_NOT_MADE_TITLE, tr(c->lang, Txt::ERR_NO_PAGE_NAME), json);
    }
    const RunResult run = c->services.run(c->cfg.tts, run_arguments(*c, a, page));
    c->services.sound_written(c->cfg, sounds_dir, page);
    a.page = page;
    a.statuses = run.statuses;
    a.run.ran = true;
    a.run.status = run.status;
    a.run.page_type = sr.page_type;
    if (run.status == 1) {
      result += (result.empty() ? "" : ",") + page;
    } else {
      all_ran = false;
      c->view.errors.push_back(
          {"", run.status < 0 ? tr(c->lang, Txt::ERR_NOT_STARTED)
                              : tr(c->lang, Txt::ERR_STOPPED, {std::to_string(run.status)})});
    }
    if (!c->brief) settle_run(*c, &a);
  }
  // Post/Redirect/Get to the console's page of the runs, which links their result pages.
  if (all_ran && !json) return redirect(sr, c->lang, "spoken", result);
  show_in_full(c, packs[0]);
  finish_answers(c, "speak");
  if (all_ran) {
    bool sound = true;
    for (const PackAnswer& a : c->answers) sound = sound && !a.run.sound_url.empty();
    return json_response(*c, 200, sound);
  }
  return refuse(c, 500, json);
}

}  // namespace

void log_state_dir_fault(const WebConfig& cfg, const std::string& reason) {
  std::fprintf(stderr, "quorva-web: QUORVA_STATE_DIR %s: %s\n", cfg.state_dir.c_str(),
               reason.c_str());
}

std::string server_answer(int status, Lang lang, bool json, int seconds) {
  std::string text;
  if (status == 429) {
    text = tr(lang, Txt::ERR_RATE_LIMIT, {std::to_string(seconds)});
  } else if (status == 413) {
    text = tr(lang, Txt::REQ_TOO_LONG_TITLE) + ": " + tr(lang, Txt::REQ_TOO_LONG_TEXT);
  } else if (status == 403) {
    text = tr(lang, Txt::REQ_METHOD_TITLE) + ": " + tr(lang, Txt::REQ_METHOD_TEXT);
  } else {
    return "";
  }
  if (!json) return text + "\n";
  static const WebConfig kNone;
  const CgiServices none;
  Context c{kNone, none, lang, "", "", false, {}, {}, {}};
  c.view.errors = {{"", text}};
  return json_response(c, status, false).body + "\n";
}

std::string site_url(const std::string& scheme, const std::string& host,
                     const std::string& server_name, const std::string& server_port,
                     const std::string& script_name) {
  std::string url = (scheme.empty() ? std::string("http") : scheme) + "://";
  url += host.empty() ? server_name + (server_port.empty() ? "" : ":" + server_port) : host;
  return url + (script_name.empty() ? "/" : script_name);
}

CgiResponse handle_request(const CgiRequest& req, const WebConfig* cfg, const std::string& missing,
                           const CgiServices& services) {
  const bool get = req.method == "GET" || req.method == "HEAD";
  const bool wants_json = req.accept.find("application/json") != std::string::npos;
  static const WebConfig kNone;
  Context c{cfg ? *cfg : kNone, services, Lang::ES, "", "", false, {}, {}, {}};
  c.nonce = services.nonce ? services.nonce() : "";
  c.site_url = req.site_url;
  // The language: the form's or the query's lang field, else the browser's.
  std::vector<FormField> fields;
  const bool decoded = form_decode(get ? req.query : req.body, &fields);
  if (!decoded) fields.clear();
  c.lang = choose_lang(field_value(fields, FIELD_LANG), req.accept_language);
  if (!get && req.method != "POST") {
    CgiResponse r = error(&c, 405, Txt::REQ_METHOD_TITLE, tr(c.lang, Txt::REQ_METHOD_TEXT), wants_json);
    r.allow = "GET, HEAD, POST";
    return r;
  }
  // A GET (or HEAD) only shows the page: link prefetchers and cross-site images start nothing.
  if (get) return get_page(&c, fields, cfg);
  if (!cfg) {
    return error(&c, 500, Txt::REQ_SETUP_TITLE, tr(c.lang, Txt::REQ_SETUP_TEXT, {missing}),
                 wants_json);
  }
  if (req.body_too_long || req.body.size() > WEB_BODY_MAX) {
    return error(&c, 413, Txt::REQ_TOO_LONG_TITLE, tr(c.lang, Txt::REQ_TOO_LONG_TEXT), wants_json);
  }
  if (media_type(req.content_type) != "application/x-www-form-urlencoded") {
    return error(&c, 415, Txt::REQ_ENCODING_TITLE, tr(c.lang, Txt::REQ_ENCODING_TEXT), wants_json);
  }
  if (!decoded) {
    return error(&c, 400, Txt::REQ_BAD_TITLE, tr(c.lang, Txt::REQ_BAD_TEXT), wants_json);
  }
  return speak(&c, fields, wants_json, services.brief_answers);
}

}  // namespace web

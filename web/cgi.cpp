// The request handler of quorva-web and its CGI plumbing.
#include "web/cgi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "config/cfg.h"
#include "config/log.h"
#include "driver/housekeeping.h"
#include "driver/run.h"
#include "explain/explain.h"
#include "langpack/language_table.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "web/answer.h"
#include "web/budget.h"
#include "web/form_decode.h"
#include "web/form_page.h"
#include "web/json.h"
#include "web/page_name.h"
#include "web/plain_words.h"
#include "web/speak_request.h"
#include "web/url_encode.h"
#include "web/web_limits.h"

namespace web {
namespace {

constexpr const char* JSON_TYPE = "application/json; charset=utf-8";

const char* reason_phrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Content";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

// The media type without parameters, in lower case.
std::string media_type(std::string_view content_type) {
  std::string t;
  for (char c : content_type.substr(0, content_type.find(';'))) {
    if (c == ' ' || c == '\t') continue;
    t.push_back(text_lower(c));
  }
  return t;
}

std::string errors_json(const std::vector<FieldError>& errors) {
  JsonWriter a('[');
  for (const FieldError& e : errors) {
    a.item(JsonWriter('{')
               .str("field", e.field)
               .str("label", field_label(e.field))
               .str("text", e.text)
               .done());
  }
  return a.done();
}

// The request's state while it is answered: the configuration, the pack once loaded, the page.
struct Context {
  const WebConfig& cfg;
  const CgiServices& services;
  std::string nonce;
  bool pack_loaded = false;
  ExplainPack pack;
  FormView view;
};

// Loads the pack of the configuration for a mode; the page's keywords come from it.
bool load_pack(Context* c, const std::string& mode_text, std::string* err) {
  explain_release();
  c->pack_loaded = explain_load_pack(c->cfg.config_dir, text_to_int(mode_text), &c->pack, err);
  return c->pack_loaded;
}

// Explains the form's message with the loaded pack. The transcripts are read only here: a page
// without a message to explain does not need them.
Explanation explain_form(Context* c) {
  std::string ignored;
  if (!c->cfg.transcripts.empty()) {
    explain_read_transcripts(c->cfg.transcripts, &c->pack.transcripts, &ignored);
  }
  return explain_message(c->pack, c->view.values.message, c->view.values.lsn);
}

CgiResponse page_response(Context* c, int status) {
  CgiResponse r;
  r.status = status;
  r.nonce = c->nonce;
  c->view.nonce = c->nonce;
  // The keywords are for the page only: a JSON answer or a redirect does not make them.
  if (c->pack_loaded) c->view.keywords = rule_examples(tts_get_rules(c->pack.id));
  r.body = form_page(c->view);
  return r;
}

CgiResponse json_response(int status, bool ok, const std::vector<FieldError>& errors,
                          const std::string& answer_members) {
  CgiResponse r;
  r.status = status;
  r.content_type = JSON_TYPE;
  std::string body = "{" + json_string("ok") + ":" + (ok ? "true" : "false") + "," +
                     json_string("errors") + ":" + errors_json(errors);
  if (!answer_members.empty()) body += "," + answer_members;
  r.body = body + "}";
  return r;
}

// A request that is not a form at all: its one error for the whole form, or a plain page.
CgiResponse error(int status, std::string_view title, std::string_view text, bool json) {
  if (json) {
    return json_response(status, false, {{"", std::string(title) + ": " + std::string(text)}}, "");
  }
  CgiResponse r;
  r.status = status;
  r.body = error_page(title, text);
  return r;
}

// A refusal (422, 503, 500) in the form the request asked for.
CgiResponse refuse(Context* c, int status, bool json, const std::string& answer_members) {
  if (json) return json_response(status, false, c->view.errors, answer_members);
  return page_response(c, status);
}

std::string res_dir() {
  std::string dir = tts_get_cfg_param("res_dir").value_or("");
  plat_add_separator(&dir);
  return dir;
}

// What a run left: its page, the sound the page names, the VXML text.
RunOutcome outcome_of_page(const WebConfig& cfg, const std::string& page_name,
                           const std::string& page_type) {
  RunOutcome o;
  o.ran = true;
  o.status = 1;
  o.page_type = page_type;
  o.page_url = cfg.pages_url + page_name;
  std::string text;
  if (plat_read_file(res_dir() + page_name, &text)) {
    o.sound_url = sound_url_of_page(text);
    if (page_type == "VXML") o.vxml_text = text;
  }
  return o;
}

CgiResponse get_page(Context* c, std::string_view query, const WebConfig* cfg) {
  std::vector<FormField> fields;
  std::vector<FieldError> ignored;
  if (!form_decode(query, &fields)) fields.clear();
  speak_request_from_form(fields, &c->view.values, &ignored);
  std::string err;
  if (!cfg || !load_pack(c, c->view.values.mode, &err)) return page_response(c, 200);
  // action=check (where a check without a script is redirected to): the answer of explaining,
  // which starts no run.
  const SpeakRequest& v = c->view.values;
  if (v.check_only && !v.message.empty()) {
    c->view.answer_html = answer_html(explain_form(c), RunOutcome());
  }
  return page_response(c, 200);
}

// The query that shows a form again as it was sent, asking for its check.
std::string check_query(const SpeakRequest& sr) {
  return std::string("?") + FIELD_MESSAGE + "=" + url_encode(sr.message) + "&" + FIELD_MODE + "=" +
         url_encode(sr.mode) + "&" + FIELD_TYPE + "=" + sr.page_type + "&" + FIELD_LSN + "=" +
         url_encode(sr.lsn) + "&" + FIELD_ACTION + "=check";
}

CgiResponse speak(Context* c, std::string_view form, bool wants_json) {
  std::vector<FormField> fields;
  if (!form_decode(form, &fields)) {
    return error(400, "Bad request", "The form could not be decoded.", wants_json);
  }
  SpeakRequest& sr = c->view.values;
  const bool valid = speak_request_from_form(fields, &sr, &c->view.errors);
  const bool json = wants_json || sr.json;
  if (!valid) return refuse(c, 422, json, "");

  std::string err;
  if (!load_pack(c, sr.mode, &err)) {
    c->view.errors.push_back({"", "The language pack of the server does not load (" + err + ")."});
    return refuse(c, 500, json, "");
  }
  const Explanation ex = explain_form(c);
  RunOutcome none;
  if (!ex.translated) {
    // The engine would refuse it: say why, and start no run.
    std::string why;
    for (const LoggedLine& l : ex.lines) {
      if (l.level == TTS_LL_ERR) why += (why.empty() ? "" : " ") + plain_words(l.text);
    }
    c->view.errors.push_back(
        {FIELD_MESSAGE, why.empty() ? "The engine does not translate this message." : why});
    c->view.answer_html = answer_html(ex, none);
    return refuse(c, 422, json, answer_json(ex, none));
  }
  if (sr.check_only) {
    if (json) return json_response(200, true, {}, answer_json(ex, none));
    // Post/Redirect/Get, so that Back and refresh find the form and the answer again.
    CgiResponse r;
    r.status = 303;
    r.location = "./" + check_query(sr);
    return r;
  }

  // The budget: a run slot, and room for one more sound.
  std::string why;
  const bool slot = c->services.take_run_slot(c->cfg, &why);
  // A broken slot file or record, or a state directory that cannot hold them: a fault of the
  // server's configuration, not a busy site. A run that found another slot goes on.
  const auto state_fault = [&](const std::string& reason, const char* what) {
    std::fprintf(stderr, "quorva-web: QUORVA_STATE_DIR %s: %s\n", c->cfg.state_dir.c_str(),
                 reason.c_str());
    c->view.errors.push_back({"", std::string("The server's state directory (the setting "
                                              "QUORVA_STATE_DIR) cannot hold its ") +
                                      what + ": " + reason + "."});
    return refuse(c, 500, json, "");
  };
  if (!why.empty()) {
    if (!slot) return state_fault(why, "run slots");
    std::fprintf(stderr, "quorva-web: QUORVA_STATE_DIR %s: %s\n", c->cfg.state_dir.c_str(),
                 why.c_str());
  }
  if (!slot) {
    c->view.errors.push_back({"", "The server is busy with other announcements. Try again in " +
                                      std::to_string(c->cfg.budget.retry_after) + " seconds."});
    CgiResponse r = refuse(c, 503, json, "");
    r.retry_after = c->cfg.budget.retry_after;
    return r;
  }
  int retry_after = 0;
  std::string fault;
  if (!c->services.reserve_sound(c->cfg, ex.wav_bytes, &retry_after, &fault)) {
    if (!fault.empty()) return state_fault(fault, "count of the sounds");
    const int minutes = retry_after > 60 ? (retry_after + 59) / 60 : 1;
    c->view.errors.push_back(
        {"", "The server keeps as many sounds as it may; new ones wait until old ones are "
             "removed. Try again in " +
                 std::string(minutes > 1 ? std::to_string(minutes) + " minutes." : "a minute.")});
    CgiResponse r = refuse(c, 503, json, "");
    r.retry_after = retry_after;
    return r;
  }

  TtsArguments args;
  args.config_dir = c->cfg.config_dir;
  args.language_id = c->cfg.language_id;
  // The message as it was checked: the process's own limit is on its argument as given, which
  // blanks around the message would push past.
  args.message = sr.checked_message;
  args.mode = sr.mode;
  args.lsn = sr.lsn;
  args.page_name = c->services.page_name(sr.page_type == "VXML" ? "vxml" : "html");
  args.page_type = sr.page_type;
  args.url_prefix = c->cfg.sound_url_prefix;
  if (args.page_name.empty()) {
    c->services.sound_written(c->cfg, "");
    return error(500, "Announcement not made", "No page name could be made for the run.", json);
  }
  const RunResult run = c->services.run(c->cfg.tts, args);
  c->services.sound_written(c->cfg, args.page_name);
  RunOutcome o;
  if (run.status == 1) {
    o = outcome_of_page(c->cfg, args.page_name, sr.page_type);
  } else {
    o.ran = true;
    o.status = run.status;
    o.page_type = sr.page_type;
  }
  o.lines = explain_logged_lines(run.console);
  if (run.status == 1) {
    if (json) return json_response(200, true, {}, answer_json(ex, o));
    // Post/Redirect/Get to the page the process wrote, as callers without a script expect.
    CgiResponse r;
    r.status = 303;
    r.location = c->cfg.pages_url + args.page_name;
    return r;
  }
  c->view.errors.push_back(
      {"", run.status < 0 ? "quorva-tts could not be started, took too long or was stopped."
                          : "quorva-tts stopped before writing a result page (exit status " +
                                std::to_string(run.status) + ")."});
  c->view.answer_html = answer_html(ex, o);
  return refuse(c, 500, json, answer_json(ex, o));
}

std::string hex_nonce() {
  uint64_t r = 0;
  if (!random_u64(&r)) return "";
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(r));
  return buf;
}

}  // namespace

namespace {

// The sounds directory of the process's configuration, with its separator.
std::string sounds_dir() {
  std::string dir = tts_get_cfg_param("lpsounds").value_or("");
  plat_add_separator(&dir);
  return dir;
}

// The request's run slot, held until the CGI process ends and by its run, which inherits it:
// a run outlives its CGI by no more than the moment it takes to die with it, and holds the
// slot until then.
RunSlot& request_slot() {
  static RunSlot slot;
  return slot;
}

}  // namespace

CgiServices real_services() {
  CgiServices s;
  s.run = [](const std::string& program, const TtsArguments& args) {
    return run_tts(program, args, WEB_RUN_TIMEOUT_SECONDS, request_slot().fd());
  };
  s.page_name = [](std::string_view extension) {
    uint64_t r = 0;
    if (!random_u64(&r)) return std::string();
    return make_page_name(std::time(nullptr), static_cast<long>(getpid()), r, extension);
  };
  s.take_run_slot = [](const WebConfig& cfg, std::string* err) {
    RunSlot& slot = request_slot();
    return slot.held() || slot.acquire(cfg.state_dir, cfg.budget.max_runs, err);
  };
  s.reserve_sound = [](const WebConfig& cfg, uint64_t bytes, int* retry_after,
                       std::string* err) {
    const WebBudget& b = cfg.budget;
    SoundsLimits lim;
    lim.max_files = b.max_sound_files;
    lim.max_mb = b.max_sound_mb;
    lim.interval = b.usage_interval;
    tts_hold_minutes(tts_get_cfg_param("hold"), &lim.hold_minutes);
    lim.busy_retry_after = b.retry_after;
    SoundsRoom room;
    const bool ok = sounds_reserve(cfg.state_dir, sounds_dir(), lim, request_slot().index(),
                                   static_cast<int64_t>(bytes), std::time(nullptr), &room, err);
    if (!room.note.empty()) std::fprintf(stderr, "quorva-web: %s\n", room.note.c_str());
    *retry_after = room.retry_after;
    return ok && room.room;
  };
  s.sound_written = [](const WebConfig& cfg, const std::string& page_name) {
    const std::string dir = sounds_dir();
    struct stat st{};
    const bool wrote = !page_name.empty() &&
                       lstat((dir + tts_sound_name(page_name)).c_str(), &st) == 0 &&
                       S_ISREG(st.st_mode);
    std::string err;
    if (!sounds_commit(cfg.state_dir, dir, request_slot().index(), wrote ? 1 : 0,
                       wrote ? st.st_size : 0, &err)) {
      std::fprintf(stderr, "quorva-web: QUORVA_STATE_DIR %s: %s\n", cfg.state_dir.c_str(),
                   err.c_str());
    }
  };
  s.nonce = hex_nonce;
  return s;
}

CgiResponse handle_request(const CgiRequest& req, const WebConfig* cfg, const std::string& missing,
                           const CgiServices& services) {
  const bool get = req.method == "GET" || req.method == "HEAD";
  const bool wants_json = req.accept.find("application/json") != std::string::npos;
  if (!get && req.method != "POST") {
    CgiResponse r = error(405, "Method not allowed", "Use GET or POST.", wants_json);
    r.allow = "GET, HEAD, POST";
    return r;
  }
  static const WebConfig kNone;
  Context c{cfg ? *cfg : kNone, services, services.nonce ? services.nonce() : "", false, {}, {}};
  // A GET (or HEAD) only shows the page: link prefetchers and cross-site images start nothing.
  if (get) return get_page(&c, req.query, cfg);
  if (!cfg) {
    return error(500, "Front end not configured",
                 "The web server did not pass the setting " + missing + ".", wants_json);
  }
  if (req.body_too_long || req.body.size() > WEB_BODY_MAX) {
    return error(413, "Request too long", "The form is longer than the front end accepts.", wants_json);
  }
  if (media_type(req.content_type) != "application/x-www-form-urlencoded") {
    return error(415, "Unsupported form encoding",
                 "Send the form as application/x-www-form-urlencoded.", wants_json);
  }
  return speak(&c, req.body, wants_json);
}

std::string format_response(const CgiResponse& resp, bool head_only) {
  std::string out =
      "Status: " + std::to_string(resp.status) + " " + reason_phrase(resp.status) + "\r\n";
  if (!resp.location.empty()) out += "Location: " + resp.location + "\r\n";
  if (!resp.allow.empty()) out += "Allow: " + resp.allow + "\r\n";
  if (resp.retry_after > 0) out += "Retry-After: " + std::to_string(resp.retry_after) + "\r\n";
  out += "Content-Type: " + resp.content_type + "\r\n";
  out += "Cache-Control: no-store\r\n";
  out += "X-Content-Type-Options: nosniff\r\n";
  out += "Referrer-Policy: same-origin\r\n";
  const std::string n = resp.nonce.empty() ? "'none'" : "'nonce-" + resp.nonce + "'";
  out += "Content-Security-Policy: default-src 'none'; script-src " + n + "; style-src " + n +
         "; img-src 'self' data:; media-src 'self' http: https:; connect-src 'self'; form-action "
         "'self'; base-uri 'none'; frame-ancestors 'none'\r\n";
  out += "\r\n";
  if (!head_only) out += resp.body;
  return out;
}

int web_cgi_main() {
  // Pages and sounds of the runs are readable by the web server whatever umask we were given.
  umask(022);
  // Standard output is the HTTP response: the system's console lines (the configuration and
  // the pack being read, housekeeping) go to /dev/null while the request is handled.
  std::fflush(stdout);
  const int response_fd = dup(STDOUT_FILENO);
  const int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (response_fd < 0 || devnull < 0 || dup2(devnull, STDOUT_FILENO) < 0) return 1;
  close(devnull);

  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  CgiRequest req;
  req.method = env("REQUEST_METHOD");
  req.query = env("QUERY_STRING");
  req.content_type = env("CONTENT_TYPE");
  req.accept = env("HTTP_ACCEPT");
  if (req.method == "POST") {
    const std::string length_text = env("CONTENT_LENGTH");
    size_t length = 0;
    for (char c : length_text) {
      if (c < '0' || c > '9' || length > WEB_BODY_MAX) {
        length = WEB_BODY_MAX + 1;
        break;
      }
      length = length * 10 + static_cast<size_t>(c - '0');
    }
    if (length > WEB_BODY_MAX) {
      req.body_too_long = true;
    } else {
      req.body.resize(length);
      size_t got = 0;
      while (got < length) {
        size_t n = std::fread(req.body.data() + got, 1, length - got, stdin);
        if (n == 0) break;
        got += n;
      }
      req.body.resize(got);
    }
  }
  WebConfig cfg;
  std::string missing;
  bool configured = web_config_from_env(&cfg, &missing);
  std::string err;
  if (configured && !cfg.web_config.empty() && !web_config_read_file(cfg.web_config, &cfg, &err)) {
    std::fprintf(stderr, "quorva-web: %s\n", err.c_str());
    configured = false;
    missing = "QUORVA_WEB_CONFIG (its file has an error; see the server's error log)";
  }
  CgiResponse resp = handle_request(req, configured ? &cfg : nullptr, missing, real_services());
  const std::string out = format_response(resp, req.method == "HEAD");
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = write(response_fd, out.data() + done, out.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(response_fd);
  explain_release();
  return 0;
}

}  // namespace web

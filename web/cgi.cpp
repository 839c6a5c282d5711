// The request handler of quorva-web and its CGI plumbing.
#include "web/cgi.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "web/form_decode.h"
#include "web/form_page.h"
#include "web/page_name.h"
#include "web/speak_request.h"
#include "web/web_limits.h"

namespace web {
namespace {

CgiResponse page(int status, std::string body) {
  CgiResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

CgiResponse error(int status, std::string_view title, std::string_view text) {
  return page(status, error_page(title, text));
}

const char* reason_phrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 303:
      return "See Other";
    case 400:
      return "Bad Request";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Content Too Large";
    case 415:
      return "Unsupported Media Type";
    case 500:
      return "Internal Server Error";
    default:
      return "Error";
  }
}

// The media type without parameters, in lower case.
std::string media_type(std::string_view content_type) {
  std::string t;
  for (char c : content_type.substr(0, content_type.find(';'))) {
    if (c == ' ' || c == '\t') continue;
    t.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return t;
}

CgiResponse speak(std::string_view form, const WebConfig& cfg, const CgiServices& services) {
  if (form.size() > WEB_BODY_MAX) {
    return error(413, "Request too long", "The form is longer than the front end accepts.");
  }
  std::vector<FormField> fields;
  if (!form_decode(form, &fields)) {
    return error(400, "Bad request", "The form could not be decoded.");
  }
  SpeakRequest sr;
  std::string why;
  if (!speak_request_from_form(fields, &sr, &why)) return error(400, "Bad request", why);

  TtsArguments args;
  args.config_dir = cfg.config_dir;
  args.language_id = cfg.language_id;
  args.message = sr.message;
  args.mode = sr.mode;
  args.lsn = sr.lsn;
  args.page_name = services.page_name(sr.page_type == "VXML" ? "vxml" : "html");
  args.page_type = sr.page_type;
  args.url_prefix = cfg.sound_url_prefix;
  if (args.page_name.empty()) {
    return error(500, "Announcement not made", "No page name could be made for the run.");
  }
  int status = services.run(cfg.tts, args);
  if (status == 1) {
    CgiResponse r;
    r.status = 303;
    r.location = cfg.pages_url + args.page_name;
    return r;
  }
  if (status == 0) {
    return error(500, "Announcement not made",
                 "quorva-tts stopped before writing a result page (exit status 0). "
                 "Its log tells why.");
  }
  if (status < 0) {
    return error(500, "Announcement not made",
                 "quorva-tts could not be started, took too long or was stopped.");
  }
  return error(500, "Announcement not made",
               "quorva-tts ended with the unexpected exit status " + std::to_string(status) + ".");
}

}  // namespace

CgiServices real_services() {
  CgiServices s;
  s.run = [](const std::string& program, const TtsArguments& args) {
    return run_tts(program, args, WEB_RUN_TIMEOUT_SECONDS);
  };
  s.page_name = [](std::string_view extension) {
    uint64_t r = 0;
    if (!random_u64(&r)) return std::string();
    return make_page_name(std::time(nullptr), static_cast<long>(getpid()), r, extension);
  };
  return s;
}

CgiResponse handle_request(const CgiRequest& req, const WebConfig* cfg, const std::string& missing,
                           const CgiServices& services) {
  const bool get = req.method == "GET" || req.method == "HEAD";
  if (!get && req.method != "POST") {
    CgiResponse r = error(405, "Method not allowed", "Use GET or POST.");
    r.allow = "GET, HEAD, POST";
    return r;
  }
  // HEAD never starts a run: it only asks what a GET would answer, without the work.
  if (req.method == "HEAD" || (get && req.query.empty())) return page(200, form_page());
  if (!cfg) {
    return error(500, "Front end not configured",
                 "The web server did not pass the setting " + missing + ".");
  }
  if (get) return speak(req.query, *cfg, services);
  if (req.body_too_long) {
    return error(413, "Request too long", "The form is longer than the front end accepts.");
  }
  if (media_type(req.content_type) != "application/x-www-form-urlencoded") {
    return error(415, "Unsupported form encoding",
                 "Send the form as application/x-www-form-urlencoded.");
  }
  return speak(req.body, *cfg, services);
}

std::string format_response(const CgiResponse& resp, bool head_only) {
  std::string out =
      "Status: " + std::to_string(resp.status) + " " + reason_phrase(resp.status) + "\r\n";
  if (!resp.location.empty()) out += "Location: " + resp.location + "\r\n";
  if (!resp.allow.empty()) out += "Allow: " + resp.allow + "\r\n";
  out += "Content-Type: " + resp.content_type + "\r\n";
  out += "Cache-Control: no-store\r\n";
  out += "X-Content-Type-Options: nosniff\r\n";
  out += "\r\n";
  if (!head_only) out += resp.body;
  return out;
}

int web_cgi_main() {
  // Pages and sounds of the runs are readable by the web server whatever umask we were given.
  umask(022);
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  CgiRequest req;
  req.method = env("REQUEST_METHOD");
  req.query = env("QUERY_STRING");
  req.content_type = env("CONTENT_TYPE");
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
  const bool configured = web_config_from_env(&cfg, &missing);
  CgiResponse resp = handle_request(req, configured ? &cfg : nullptr, missing, real_services());
  const std::string out = format_response(resp, req.method == "HEAD");
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace web

// One CGI request of the front end. GET (with or without a query) gives the page, its form
// filled from the query, and never starts a run; POST checks the form, explains the message
// with the engine (with each pack chosen) and, for "Speak", runs quorva-tts within the budget.
// A POST that asks for JSON (format=json or Accept: application/json) gets the answer, or its
// refusal, as JSON; any other run is answered with a redirect (303) to the console's page of
// the run, which shows the explanation and links the result page the process wrote. Pages and
// answers speak Spanish unless the form, the query or the browser asks for English.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "web/texts.h"
#include "web/tts_runner.h"
#include "web/web_config.h"

namespace web {

struct CgiRequest {
  std::string method;          // REQUEST_METHOD
  std::string query;           // QUERY_STRING
  std::string content_type;    // CONTENT_TYPE
  std::string body;            // the request body (POST)
  bool body_too_long = false;  // CONTENT_LENGTH was over WEB_BODY_MAX (the body was not read)
  std::string accept;          // HTTP_ACCEPT
  std::string accept_language;  // HTTP_ACCEPT_LANGUAGE
  std::string site_url;        // the front end's address as the visitor reaches it
};

struct CgiResponse {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string location;     // for 303
  std::string allow;        // for 405
  int retry_after = 0;      // for 503
  std::string nonce;        // of the page's inline style and script
  std::string body;
};

// How a run is started, named and budgeted; the tests put fakes here.
struct CgiServices {
  std::function<RunResult(const std::string& program, const TtsArguments& args)> run;
  std::function<std::string(std::string_view extension)> page_name;
  // Takes a run slot for the rest of the request; false when none is free (*err says why
  // when it was a fault rather than a full house).
  std::function<bool(const WebConfig& cfg, std::string* err)> take_run_slot;
  // Reserves room in the pack's sounds directory (ending with a separator) for the run's sound
  // of about `bytes` (housekeeping may run first, keeping sounds as the configuration's hold
  // says). False when there is none: *retry_after says when to come back, or *err names a
  // fault of the state directory.
  std::function<bool(const WebConfig& cfg, const std::string& sounds_dir,
                     const std::optional<std::string>& hold, uint64_t bytes, int* retry_after,
                     std::string* err)>
      reserve_sound;
  // After the run (page "" when none started): what it wrote in the sounds directory replaces
  // the reservation.
  std::function<void(const WebConfig& cfg, const std::string& sounds_dir,
                     const std::string& page_name)>
      sound_written;
  std::function<std::string()> nonce;
  // A form post that ends in a redirect explains only what decides its runs, and it and a JSON
  // answer load their packs for the message alone (the tests compare it with false: every
  // post loaded and explained in full).
  bool brief_answers = true;
};

// The front end's address: the scheme ("http" when none), the Host header (else the server's
// name and port) and the script's path.
std::string site_url(const std::string& scheme, const std::string& host,
                     const std::string& server_name, const std::string& server_port,
                     const std::string& script_name);

// The services of a real request.
CgiServices real_services();

// A fault of the state directory, in the server's error log.
void log_state_dir_fault(const WebConfig& cfg, const std::string& reason);

// cfg is null when the environment lacked a setting; *missing then names it.
CgiResponse handle_request(const CgiRequest& req, const WebConfig* cfg, const std::string& missing,
                           const CgiServices& services);

// The response as CGI output: headers (with "Status:"), a blank line, the body (none for HEAD).
std::string format_response(const CgiResponse& resp, bool head_only);
// The headers and the blank line alone.
std::string response_head(const CgiResponse& resp);

// The web server's own refusals, as JSON of the same shape as every refusal or as a line of
// text: 429 over the rate or connection limit (come back in `seconds`), 413 a body over the
// server's limit, 403 a method other than GET and POST. "" for another status.
std::string server_answer(int status, Lang lang, bool json, int seconds);

// The whole CGI program: reads the request from the environment and standard input, answers
// on standard output. Returns the process exit status. Given "--server-answer STATUS LANG
// json|text SECONDS", prints that answer instead (the site serves it).
int web_cgi_main(int argc, char** argv);

}  // namespace web

// One CGI request of the front end: the form on a plain GET, a run of quorva-tts on a POST or
// a GET with a query, answered with a redirect to the result page or a plain error page.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "web/tts_runner.h"
#include "web/web_config.h"

namespace web {

struct CgiRequest {
  std::string method;          // REQUEST_METHOD
  std::string query;           // QUERY_STRING
  std::string content_type;    // CONTENT_TYPE
  std::string body;            // the request body (POST)
  bool body_too_long = false;  // CONTENT_LENGTH was over WEB_BODY_MAX (the body was not read)
};

struct CgiResponse {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string location;  // for 303
  std::string allow;     // for 405
  std::string body;
};

// How a run is started and how a page name is made; the tests put fakes here.
struct CgiServices {
  std::function<int(const std::string& program, const TtsArguments& args)> run;
  std::function<std::string(std::string_view extension)> page_name;
};

// The services of a real request: run_tts with the time limit and make_page_name with the
// time, the process id and a kernel random value.
CgiServices real_services();

// cfg is null when the environment lacked a setting; *missing then names it.
CgiResponse handle_request(const CgiRequest& req, const WebConfig* cfg, const std::string& missing,
                           const CgiServices& services);

// The response as CGI output: headers (with "Status:"), a blank line, the body (none for HEAD).
std::string format_response(const CgiResponse& resp, bool head_only);

}  // namespace web

namespace web {

// The whole CGI program: reads the request from the environment and standard input, answers
// on standard output. Returns the process exit status.
int web_cgi_main();

}  // namespace web

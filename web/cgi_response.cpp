// The response as CGI output: its status line, its headers and their security policy.
#include <string>
#include <string_view>

#include "web/cgi.h"

namespace web {
namespace {

const char* reason_phrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // A status not listed still gives a whole status line: 404 would go out as "Status: 404
    // Error".
    default: return "Error";
  }
}

}  // namespace

// Location, Allow and Retry-After appear only when set, so a plain 200 starts with Status and
// Content-Type.
std::string response_head(const CgiResponse& resp) {
  const std::string_view n = resp.nonce;
  std::string out;
  out.reserve(600);
  const auto header = [&out](std::string_view name, std::string_view value) {
    out.append(name).append(": ").append(value).append("\r\n");
  };
  out.append("Status: ").append(std::to_string(resp.status)).append(" ");
  out.append(reason_phrase(resp.status)).append("\r\n");
  if (!resp.location.empty()) header("Location", resp.location);
  if (!resp.allow.empty()) header("Allow", resp.allow);
  if (resp.retry_after > 0) header("Retry-After", std::to_string(resp.retry_after));
  header("Content-Type", resp.content_type);
  out.append("Cache-Control: no-store\r\n");
  out.append("X-Content-Type-Options: nosniff\r\n");
  out.append("Referrer-Policy: same-origin\r\n");
  // The nonce must equal the one in the page's inline tags: "abc" gives 'nonce-abc'. An empty one,
  // as hex_nonce returns when it gets no random number, gives 'none', and the browser then runs no
  // script and applies no style.
  const auto source = [&out, n] {
    if (n.empty()) {
      out.append("'none'");
    } else {
      out.append("'nonce-").append(n).append("'");
    }
  };
  out.append("Content-Security-Policy: default-src 'none'; script-src ");
  source();
  out.append("; style-src ");
  source();
  // form-action, base-uri and frame-ancestors do not fall back to default-src, so each is named
  // here.
  out.append(
      "; img-src 'self' data:; media-src 'self' http: https:; connect-src 'self'; form-action "
      "'self'; base-uri 'none'; frame-ancestors 'none'\r\n");
  // This blank line ends the headers; one added after it would be read as body.
  out.append("\r\n");
  return out;
}

// Joins head and body in one string, whereas web_cgi_main writes them separately and spares
// copying the body.
std::string format_response(const CgiResponse& resp, bool head_only) {
  std::string out = response_head(resp);
  if (!head_only) out.append(resp.body);
  return out;
}

}  // namespace web

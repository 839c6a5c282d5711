// The form and the error page.
#include "web/form_page.h"

#include "web/html_escape.h"
#include "web/speak_request.h"
#include "web/web_limits.h"

namespace web {
namespace {

constexpr const char* kHead =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

constexpr const char* kStyle =
    "<style>\n"
    "body{font-family:sans-serif;max-width:44em;margin:2em auto;padding:0 1em;color:#222}\n"
    "label{display:block;margin-top:.8em;font-weight:bold}\n"
    "input,select{font-size:1em;padding:.3em;box-sizing:border-box}\n"
    "input[type=text]{width:100%}\n"
    "button{margin-top:1em;font-size:1.1em;padding:.4em 1.4em}\n"
    "li{margin:.3em 0}code{background:#f2f2f2;padding:0 .2em}\n"
    "</style>\n";

}  // namespace

std::string form_page() {
  std::string p = kHead;
  p += "<title>Quorva TTS</title>\n";
  p += kStyle;
  p += "</head>\n<body>\n<h1>Quorva TTS</h1>\n";
  p += "<p>Type a message, press <em>Speak</em>, then press the play button.</p>\n";
  p += "<form method=\"post\" action=\"\" accept-charset=\"UTF-8\">\n";
  p += "<label for=\"message\">Message</label>\n";
  p += "<input type=\"text\" id=\"message\" name=\"" + std::string(FIELD_MESSAGE) +
       "\" maxlength=\"" + std::to_string(WEB_MESSAGE_MAX) +
       "\" list=\"examples\" autofocus autocomplete=\"off\">\n";
  p += "<datalist id=\"examples\">\n";
  for (const ExampleMessage& e : EXAMPLE_MESSAGES) {
    p += "<option value=\"" + html_escape(e.message) + "\">" + html_escape(e.label) + "</option>\n";
  }
  p += "</datalist>\n";
  p += "<label for=\"mode\">Mode</label>\n";
  p += "<input type=\"number\" id=\"mode\" name=\"" + std::string(FIELD_MODE) + "\" value=\"" +
       DEFAULT_MODE + "\" step=\"1\">\n";
  p += "<label for=\"type\">Page type</label>\n";
  p += "<select id=\"type\" name=\"" + std::string(FIELD_TYPE) + "\">\n";
  p += "<option value=\"HTML\" selected>HTML</option>\n<option value=\"VXML\">VXML</option>\n";
  p += "</select>\n";
  p += "<label for=\"lsn\">Language system name</label>\n";
  p += "<input type=\"text\" id=\"lsn\" name=\"" + std::string(FIELD_LSN) + "\" value=\"" +
       DEFAULT_LSN + "\" maxlength=\"" + std::to_string(WEB_LSN_MAX) + "\">\n";
  p += "<button type=\"submit\" id=\"speak\">Speak</button>\n";
  p += "</form>\n";
  p += "<h2>Examples</h2>\n<ul id=\"example-list\">\n";
  for (const ExampleMessage& e : EXAMPLE_MESSAGES) {
    std::string query = std::string("?") + FIELD_MESSAGE + "=" + url_encode(e.message) + "&" +
                        FIELD_MODE + "=" + DEFAULT_MODE + "&" + FIELD_TYPE + "=" + DEFAULT_TYPE +
                        "&" + FIELD_LSN + "=" + DEFAULT_LSN;
    p += "<li>" + html_escape(e.label) + ": <a href=\"" + html_escape(query) + "\"><code>" +
         html_escape(e.message) + "</code></a></li>\n";
  }
  p += "</ul>\n</body>\n</html>\n";
  return p;
}

std::string error_page(std::string_view title, std::string_view text) {
  std::string p = kHead;
  p += "<title>" + html_escape(title) + "</title>\n";
  p += kStyle;
  p += "</head>\n<body>\n<h1>" + html_escape(title) + "</h1>\n";
  p += "<p id=\"reason\">" + html_escape(text) + "</p>\n";
  p += "<p><a href=\"./\">Back to the form</a></p>\n";
  p += "</body>\n</html>\n";
  return p;
}

}  // namespace web

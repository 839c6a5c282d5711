// Checking a submitted form: presence, duplicates, lengths, the mode's digits, the page type.
#include "web/speak_request.h"

#include <string_view>

#include "web/web_limits.h"

namespace web {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_mode(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (text.empty() || text.size() > WEB_MODE_DIGITS_MAX) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool speak_request_from_form(const std::vector<FormField>& fields, SpeakRequest* out,
                             std::string* error) {
  struct Slot {
    const char* name;
    std::string* value;
    bool seen;
  };
  SpeakRequest req;
  Slot slots[] = {{FIELD_MESSAGE, &req.message, false},
                  {FIELD_MODE, &req.mode, false},
                  {FIELD_TYPE, &req.page_type, false},
                  {FIELD_LSN, &req.lsn, false}};
  for (const FormField& f : fields) {
    for (Slot& s : slots) {
      if (f.name != s.name) continue;
      if (s.seen) {
        *error = "The field \"" + f.name + "\" was given more than once.";
        return false;
      }
      s.seen = true;
      *s.value = f.value;
    }
  }
  if (!slots[0].seen) {
    *error = "The message is missing.";
    return false;
  }
  if (!slots[1].seen) req.mode = DEFAULT_MODE;
  if (!slots[2].seen) req.page_type = DEFAULT_TYPE;
  if (!slots[3].seen) req.lsn = DEFAULT_LSN;

  if (req.message.size() > WEB_MESSAGE_MAX) {
    *error = "The message is longer than " + std::to_string(WEB_MESSAGE_MAX) + " characters.";
    return false;
  }
  if (req.lsn.size() > WEB_LSN_MAX) {
    *error =
        "The language system name is longer than " + std::to_string(WEB_LSN_MAX) + " characters.";
    return false;
  }
  if (!is_mode(req.mode)) {
    *error = "The mode \"" + req.mode + "\" is not a whole number.";
    return false;
  }
  std::string type = req.page_type;
  for (char& c : type) c = upper(c);
  if (type != "HTML" && type != "VXML") {
    *error = "The page type \"" + req.page_type + "\" is neither HTML nor VXML.";
    return false;
  }
  req.page_type = type;
  *out = std::move(req);
  return true;
}

}  // namespace web

// Checking a submitted form: presence, duplicates, lengths, the mode's digits, the page type.
#include "web/speak_request.h"

#include <string_view>

#include "engine/limits.h"
#include "engine/normalise.h"
#include "platform/text.h"
#include "web/web_limits.h"

namespace web {
namespace {

bool is_mode(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (text.empty() || text.size() > WEB_MODE_DIGITS_MAX) return false;
  for (char c : text) {
    if (!text_is_digit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

size_t count_characters(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

bool speak_request_from_form(const std::vector<FormField>& fields, SpeakRequest* out,
                             std::vector<FieldError>* errors) {
  struct Slot {
    const char* name;
    std::string* value;
    bool seen;
  };
  SpeakRequest req;
  req.mode = DEFAULT_MODE;
  req.page_type = DEFAULT_TYPE;
  req.lsn = DEFAULT_LSN;
  std::string action, format;
  Slot slots[] = {{FIELD_MESSAGE, &req.message, false}, {FIELD_MODE, &req.mode, false},
                  {FIELD_TYPE, &req.page_type, false},  {FIELD_LSN, &req.lsn, false},
                  {FIELD_ACTION, &action, false},       {FIELD_FORMAT, &format, false}};
  for (const FormField& f : fields) {
    for (Slot& s : slots) {
      if (f.name != s.name) continue;
      if (s.seen) {
        errors->push_back({f.name, "This field was given more than once."});
        continue;
      }
      s.seen = true;
      *s.value = f.value;
    }
  }
  req.check_only = action == "check";
  req.json = format == "json";

  // clear_string refuses (and logs) an input over its own limit; such a message is too long.
  const bool fits = req.message.size() <= CLEAR_STRING_LIMIT;
  const std::string normalised = fits ? clear_string(req.message) : std::string();
  if (!slots[0].seen || (fits && normalised.empty())) {
    errors->push_back({FIELD_MESSAGE, "Type a message: a keyword such as MENSAJES, then its values."});
  } else if (!fits || normalised.size() > WEB_MESSAGE_MAX) {
    const std::string& m = fits ? normalised : req.message;
    const size_t chars = count_characters(m);
    std::string text = "The message has " + std::to_string(chars) + " characters; at most " +
                       std::to_string(WEB_MESSAGE_MAX) + " are spoken";
    if (chars != m.size()) text += " (a letter such as \xc3\xb1 or \xc3\xa1 counts as two)";
    errors->push_back({FIELD_MESSAGE, text + "."});
  }
  if (!is_mode(req.mode)) {
    errors->push_back({FIELD_MODE, "Choose how to speak: the mode is a whole number such as 0, 1 or 2."});
  }
  std::string type = req.page_type;
  for (char& c : type) c = text_upper(c);
  if (type != "HTML" && type != "VXML") {
    errors->push_back({FIELD_TYPE, "Choose HTML or VXML."});
  } else {
    req.page_type = type;
  }
  if (req.lsn.size() > WEB_LSN_MAX) {
    errors->push_back({FIELD_LSN, "The language system name has more than " +
                                      std::to_string(WEB_LSN_MAX) + " characters."});
  }
  req.checked_message = normalised;
  *out = std::move(req);
  return errors->empty();
}

}  // namespace web

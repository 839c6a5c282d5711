// Checking a submitted form: presence, duplicates, lengths, the mode's digits, the page type.
#include "web/speak_request.h"

#include <string_view>

#include "engine/limits.h"
#include "engine/normalise.h"
#include "platform/text.h"
#include "web/web_limits.h"

namespace web {
namespace {

// An optional sign, then 1 to WEB_MODE_DIGITS_MAX digits; the sign is not counted, and a sign
// alone is refused.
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
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "año" has 4 bytes and 3
  // characters.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string field_value(const std::vector<FormField>& fields, const char* name) {
  for (const FormField& f : fields) {
    if (f.name == name) return f.value;
  }
  return "";
}

// Errors are gathered, with no return at the first one. The result is errors->empty(), so the
// caller must pass in an empty list, and *out is filled even when the answer is false.
bool speak_request_from_form(const std::vector<FormField>& fields, Lang lang, SpeakRequest* out,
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
  // The message has to stay first: the check below reads slots[0].seen.
  Slot slots[] = {{FIELD_MESSAGE, &req.message, false}, {FIELD_MODE, &req.mode, false},
                  {FIELD_TYPE, &req.page_type, false},  {FIELD_LSN, &req.lsn, false},
                  {FIELD_ACTION, &action, false},       {FIELD_FORMAT, &format, false},
                  {FIELD_PACK, &req.pack, false},       {FIELD_LANG, &req.lang, false},
                  {FIELD_RESULT, &req.result, false}};
  for (const FormField& f : fields) {
    for (Slot& s : slots) {
      if (f.name != s.name) continue;
      // A repeated field is reported and its first value kept; a name in no slot is ignored.
      if (s.seen) {
        errors->push_back({f.name, tr(lang, Txt::ERR_TWICE)});
        continue;
      }
      s.seen = true;
      *s.value = f.value;
    }
  }
  req.check_only = action == "check";
  req.spoken = action == "spoken";
  req.json = format == "json";

  // clear_string refuses (and logs) an input over its own limit; such a message is too long.
  const bool fits = req.message.size() <= CLEAR_STRING_LIMIT;
  Log log;
  const std::string normalised = fits ? clear_string(log, req.message) : std::string();
  // An oversized message also leaves normalised empty, hence the test of fits before it is called
  // missing.
  if (!slots[0].seen || (fits && normalised.empty())) {
    errors->push_back({FIELD_MESSAGE, tr(lang, Txt::ERR_NO_MESSAGE)});
  } else if (!fits || normalised.size() > WEB_MESSAGE_MAX) {
    const std::string& m = fits ? normalised : req.message;
    const size_t chars = count_characters(m);
    std::string text =
        tr(lang, Txt::ERR_TOO_LONG, {std::to_string(chars), std::to_string(WEB_MESSAGE_MAX)});
    // The limit is in bytes but the text gives characters, so the note is added where the two
    // counts differ, as with "ñ" (2 bytes, 1 character).
    if (chars != m.size()) text += tr(lang, Txt::ERR_TOO_LONG_NOTE);
    errors->push_back({FIELD_MESSAGE, text + "."});
  }
  if (!is_mode(req.mode)) {
    errors->push_back({FIELD_MODE, tr(lang, Txt::ERR_MODE)});
  }
  // Compared in capitals and stored that way: "vxml" becomes "VXML". A refused type stays as
  // typed.
  std::string type = req.page_type;
  for (char& c : type) c = text_upper(c);
  if (type != "HTML" && type != "VXML") {
    errors->push_back({FIELD_TYPE, tr(lang, Txt::ERR_TYPE)});
  } else {
    req.page_type = type;
  }
  if (req.lsn.size() > WEB_LSN_MAX) {
    errors->push_back({FIELD_LSN, tr(lang, Txt::ERR_LSN, {std::to_string(WEB_LSN_MAX)})});
  }
  req.checked_message = normalised;
  *out = std::move(req);
  return errors->empty();
}

}  // namespace web

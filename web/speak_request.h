// What one submitted form asks for, checked field by field against the limits of the engine
// and the process before any run.
#pragma once

#include <string>
#include <vector>

#include "web/form_decode.h"
#include "web/texts.h"

namespace web {

// The four values a visitor chooses; the other four arguments of a run come from the server.
struct SpeakRequest {
  std::string message;    // as typed (the engine trims it)
  std::string checked_message;  // as checked: trimmed, its white space made spaces; a run gets it
  std::string mode;       // decimal integer text, as it will be passed
  std::string page_type;  // "HTML" or "VXML"
  std::string lsn;        // language system name, at most WEB_LSN_MAX bytes
  std::string pack;       // the pack's name, PACK_ALL for every pack; "" the site's first
  std::string lang;       // "es", "en" or "" (then the browser's languages choose)
  std::string result;     // action=spoken: the result pages of the runs, joined by ","
  bool check_only = false;  // action=check: explain, start no run
  bool spoken = false;      // action=spoken: the page a run without a script lands on
  bool json = false;        // format=json: answer in JSON
};

// Form field names.
constexpr const char* FIELD_MESSAGE = "message";
constexpr const char* FIELD_MODE = "mode";
constexpr const char* FIELD_TYPE = "type";
constexpr const char* FIELD_LSN = "lsn";
constexpr const char* FIELD_ACTION = "action";
constexpr const char* FIELD_FORMAT = "format";
constexpr const char* FIELD_PACK = "pack";
constexpr const char* FIELD_LANG = "lang";
constexpr const char* FIELD_RESULT = "result";

// The pack choice that asks for every pack, side by side.
constexpr const char* PACK_ALL = "all";

// Defaults for fields the form left out (the message has none: it must be present).
constexpr const char* DEFAULT_MODE = "0";
constexpr const char* DEFAULT_TYPE = "HTML";
constexpr const char* DEFAULT_LSN = "es-mx";

// A refusal of one field, in words for the visitor (field "" for the whole form).
struct FieldError {
  std::string field;
  std::string text;
};

// Reads the decoded fields into *out (defaults for missing ones), then checks them; every
// refusal goes to *errors. True when there is none. Unknown fields are ignored; a known field
// given twice is refused. The message must hold something besides white space, and at most
// WEB_MESSAGE_MAX bytes once trimmed with its white space made spaces, as the engine counts;
// the refusal counts characters as a person does. The page type is taken in any
// letter case and handed on in upper case; the mode is an optional sign and one to nine
// digits.
// The refusals are in lang. The pack is checked against the site's packs by the caller.
bool speak_request_from_form(const std::vector<FormField>& fields, Lang lang, SpeakRequest* out,
                             std::vector<FieldError>* errors);

// The value of a field ("" when absent; the first when given twice).
std::string field_value(const std::vector<FormField>& fields, const char* name);

// The characters of UTF-8 text as a person counts them (bytes that do not start a character
// are not counted).
size_t count_characters(const std::string& text);

}  // namespace web

// What one submitted form asks for, checked against the limits of the process before any run.
#pragma once

#include <string>
#include <vector>

#include "web/form_decode.h"

namespace web {

// The four values a visitor chooses; the other four arguments of a run come from the server.
struct SpeakRequest {
  std::string message;    // at most WEB_MESSAGE_MAX bytes; may be empty
  std::string mode;       // decimal integer text, as it will be passed
  std::string page_type;  // "HTML" or "VXML"
  std::string lsn;        // language system name, at most WEB_LSN_MAX bytes
};

// Form field names.
constexpr const char* FIELD_MESSAGE = "message";
constexpr const char* FIELD_MODE = "mode";
constexpr const char* FIELD_TYPE = "type";
constexpr const char* FIELD_LSN = "lsn";

// Defaults for fields the form left out (the message has none: it must be present).
constexpr const char* DEFAULT_MODE = "0";
constexpr const char* DEFAULT_TYPE = "HTML";
constexpr const char* DEFAULT_LSN = "es-mx";

// Checks the decoded fields. On success fills *out and returns true; otherwise *error gets a
// sentence for the visitor (it may quote the offending value, which the caller escapes).
// Unknown fields (a submit button) are ignored; a known field given twice is refused, since
// which of the two would be spoken is not obvious. The page type is taken in any letter case
// and handed on in upper case; the mode is an optional sign and one to nine digits.
bool speak_request_from_form(const std::vector<FormField>& fields, SpeakRequest* out,
                             std::string* error);

}  // namespace web

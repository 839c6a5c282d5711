// The pages the front end writes itself: the form with example messages, and the plain error
// page. Every outside text in them is escaped.
#pragma once

#include <string>
#include <string_view>

namespace web {

struct ExampleMessage {
  const char* label;
  const char* message;
};

// Messages the default es-mx pack speaks, one per kind of announcement.
inline constexpr ExampleMessage EXAMPLE_MESSAGES[] = {
    {"Mailbox summary", "MENSAJES 2|1|3"},
    {"Account balance", "SALDO 1234.50"},
    {"Due date", "VENCIMIENTO 12/25/2026"},
    {"Time of a call", "HORA 14:30"},
    {"Call from a number and a spelled name", "LLAMADA 5512345678 \"Ana Lu\""},
    {"Spelled web address", "WEB www.quorva.com.mx"},
};

// The form: message, mode, page type, language system name, and one link per example that
// submits it at once.
std::string form_page();

// A plain page with a title and one paragraph; both are escaped here.
std::string error_page(std::string_view title, std::string_view text);

}  // namespace web

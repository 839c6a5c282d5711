// The front end's one page: the form (filled with what was typed), the refusals next to their
// fields, the answer, and the pack's keywords; and a plain page for errors of the request
// itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "web/rule_examples.h"
#include "web/speak_request.h"

namespace web {

struct FormView {
  SpeakRequest values;                // what the fields show
  std::vector<FieldError> errors;     // shown in a summary and next to each field
  std::vector<RuleExample> keywords;  // the pack's rules with example messages
  std::string answer_html;            // the answer section's content; "" for none
  std::string nonce;                  // of the page's style and script (Content-Security-Policy)
};

std::string form_page(const FormView& view);

// The label a field has on the page ("Message"); "" for none (an error of the whole form).
const char* field_label(const std::string& field);

// A page for a request that is not a form at all (wrong method, encoding, size, setup).
std::string error_page(std::string_view title, std::string_view text);

// The modes offered, in words.
struct ModeChoice {
  const char* value;
  const char* label;
};
inline constexpr ModeChoice MODE_CHOICES[] = {
    {"0", "Prompts, with a pause after each digit"},
    {"2", "Prompts, without pauses"},
    {"1", "Text of each prompt instead of sound"},
};

}  // namespace web

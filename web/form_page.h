// The front end's one page: the form (filled with what was typed), the refusals next to their
// fields, the answer, and the pack's keywords; and a plain page for errors of the request
// itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "web/rule_examples.h"
#include "web/speak_request.h"
#include "web/texts.h"

namespace web {

struct FormView {
  Lang lang = Lang::ES;               // the page's language
  SpeakRequest values;                // what the fields show
  std::vector<std::string> packs;     // the names of the site's packs, the default first
  std::vector<FieldError> errors;     // shown in a summary and next to each field
  std::vector<RuleExample> keywords;  // the pack's rules with example messages
  std::string answer_html;            // the answer section's content; "" for none
  std::string nonce;                  // of the page's style and script (Content-Security-Policy)
};

std::string form_page(const FormView& view);

// The query that shows the form as the values fill it, with this message, in a language.
std::string form_query(const SpeakRequest& values, const std::string& message, Lang lang);

// The label a field has on the page ("Mensaje"); "" for none (an error of the whole form).
std::string field_label(Lang lang, const std::string& field);

// A page for a request that is not a form at all (wrong method, encoding, size, setup).
std::string error_page(Lang lang, std::string_view title, std::string_view text);

}  // namespace web

// translate: the checks of the message, the placeholder encoding, matching and composing.
// Any failure is one log line and an empty result.
#include <string_view>

#include "config/messages.h"
#include "engine/composer.h"
#include "engine/limits.h"
#include "engine/match.h"
#include "engine/request.h"
#include "engine/template.h"
#include "langpack/language_table.h"
#include "platform/text.h"

namespace {

// True for an empty text as well, so a message without characters is refused like a blank one.
bool only_white_space(std::string_view text) {
  for (char c : text) {
    if (!text_is_space(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

void Request::translate(PromptList* out) {
  // Cleared first, so that every early return leaves the caller an empty list.
  out->clear();
  const RuleList& rules = tts_get_rules(*languages, language_id);
  if (message.size() > MESSAGE_LIMIT) {
    status_report(*log, statuses, MSG_TRANSLATE_TOO_LONG, TTS_LL_ERR);
    return;
  }
  if (only_white_space(message)) {
    status_report(*log, statuses, MSG_TRANSLATE_EMPTY, TTS_LL_ERR);
    return;
  }
  // Encoding must precede matching, or a keyword inside quotes could select a rule.
  std::optional<std::string> encoded = encode_template(*log, message, &literals, statuses);
  if (!encoded) return;
  message = std::move(*encoded);
  if (rules.empty()) {
    status_report(*log, statuses, MSG_TRANSLATE_NO_RULES, TTS_LL_ERR);
    return;
  }
  if (!match_rule(this)) {
    status_report(*log, statuses, MSG_TRANSLATE_UNMATCHED, TTS_LL_ERR);
    return;
  }
  // No result is checked here: prompts composed before or after a composing error still reach the
  // caller.
  composer(this);
  *out = prompt_list;
}

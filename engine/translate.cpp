// translate: the checks of the message, the placeholder encoding, matching and composing.
// Any failure is one log line and an empty result.
#include <string_view>

#include "config/log.h"
#include "config/messages.h"
#include "engine/composer.h"
#include "engine/limits.h"
#include "engine/match.h"
#include "engine/request.h"
#include "engine/template.h"
#include "langpack/language_table.h"
#include "platform/text.h"

namespace {

bool only_white_space(std::string_view text) {
  for (char c : text) {
    if (!text_is_space(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

void Request::translate(PromptList* out) {
  out->clear();
  const RuleList& rules = tts_get_rules(*languages, language_id);
  if (message.size() > MESSAGE_LIMIT) {
    tts_log(*log, TTS_LL_ERR, MSG_TRANSLATE_TOO_LONG);
    return;
  }
  if (only_white_space(message)) {
    tts_log(*log, TTS_LL_ERR, MSG_TRANSLATE_EMPTY);
    return;
  }
  std::optional<std::string> encoded = encode_template(*log, message, &literals);
  if (!encoded) return;
  message = std::move(*encoded);
  if (rules.empty()) {
    tts_log(*log, TTS_LL_ERR, MSG_TRANSLATE_NO_RULES);
    return;
  }
  if (!match_rule(this)) {
    tts_log(*log, TTS_LL_ERR, MSG_TRANSLATE_UNMATCHED);
    return;
  }
  composer(this);
  *out = prompt_list;
}

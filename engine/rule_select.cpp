// find_rule and the DEFAULT fallback. The list order built by the loader puts a longer name
// before any name it contains, so the first hit is the most specific keyword.
#include "engine/rule_select.h"

#include <string_view>

#include "config/messages.h"
#include "langpack/language_table.h"

namespace {
constexpr std::string_view DEFAULT_SUFFIX = " DEFAULT";
}  // namespace

int32_t find_rule(const Request& request) {
  const RuleList& rules = tts_get_rules(*request.languages, request.language_id);
  if (rules.empty()) {
    status_report(*request.log, request.statuses, MSG_NO_LANGUAGE_INITIALIZED, TTS_LL_ERR);
    return -1;
  }
  std::string_view message = request.message;
  for (size_t i = 0; i < rules.size(); ++i) {
    if (message.find(rules[i].name) != std::string_view::npos) return static_cast<int32_t>(i);
  }
  return -1;
}

bool select_rule(Request* request) {
  request->rule_index = find_rule(*request);
  if (request->rule_index != -1) return true;
  // An index outside the list (a table filled by hand) is treated as no DEFAULT rule.
  const RuleList& rules = tts_get_rules(*request->languages, request->language_id);
  const int32_t default_rule_index = request->languages->default_rule_index;
  if (default_rule_index < 0 || static_cast<size_t>(default_rule_index) >= rules.size()) {
    status_report(*request->log, request->statuses, MSG_NO_RULE_FOUND, TTS_LL_ERR,
                  request->message);
    return false;
  }
  request->rule_index = default_rule_index;
  request->message.append(DEFAULT_SUFFIX);
  return true;
}

// composer, prompt_name, split_prompts, silence_prompt and lookup_contents. The handlers and
// the dispatch table are in handlers.cpp.
#include "engine/composer.h"

#include "config/messages.h"
#include "engine/limits.h"
#include "langpack/language_table.h"
#include "langpack/var_types.h"
#include "platform/text.h"

namespace {

constexpr char SEPARATOR = ' ';
constexpr char REFERENCE_MARK = '#';

void report_no_match(const Request& request, const Rule& rule) {
  status_report(*request.log, request.statuses, MSG_COMPOSER_NO_MATCH, TTS_LL_ERR, rule.name);
}

// A recording: its own name in mode 0, otherwise the text of its contents entry (empty when
// missing; the contents are read only in mode 1).
void emit_recording(Request* request, const PromptItem& item) {
  if (request->mode == 0) {
    std::string entry;
    entry.reserve(PROMPT_MARK.size() + item.text.size());
    entry.append(PROMPT_MARK).append(item.text);
    request->prompt_list.push_back(std::move(entry));
  } else {
    request->prompt_list.emplace_back(
        lookup_contents(*request->languages, request->language_id, item.text));
  }
}

}  // namespace

bool composer(Request* request) { return composer(request, request->language->verbalisers); }

bool composer(Request* request, const Verbalisers& v) {
  const RuleList& rules = tts_get_rules(*request->languages, request->language_id);
  // Only a successful match leads here, so the index is valid; stay safe for direct callers.
  if (request->rule_index < 0 || static_cast<size_t>(request->rule_index) >= rules.size()) {
    return true;
  }
  const Rule& rule = rules[static_cast<size_t>(request->rule_index)];
  std::string text;
  text.reserve(request->language->prompt_text_limit);
  for (const PromptItem& item : rule.prompts) {
    if (item.text.empty() || item.text[0] != REFERENCE_MARK) {
      if (item.depends_on == -1) {
        emit_recording(request, item);
        continue;
      }
      // An alternative whose slot has no word (a group written without its slot number in a
      // rule without slots) speaks nothing.
      if (item.depends_on < 0 || static_cast<size_t>(item.depends_on) >= request->words.size()) {
        report_no_match(*request, rule);
        continue;
      }
      const int32_t value =
          text_to_int(request->words[static_cast<size_t>(item.depends_on)].text);
      if (v.grammatical_number(value, request->vocabulary) == item.alternative) {
        emit_recording(request, item);
      }
      continue;
    }
    int64_t k = text_to_int64(std::string_view(item.text).substr(1)) - 1;
    if (k < 0 || static_cast<uint64_t>(k) >= request->words.size()) {
      report_no_match(*request, rule);
      continue;
    }
    const MatchedWord& word = request->words[static_cast<size_t>(k)];
    if (word.type == VAR_UNDEFINED) {
      status_report(*request->log, request->statuses, MSG_COMPOSER_UNDEFINED, TTS_LL_ERR);
      continue;
    }
    ComposeDispatch d = compose_dispatch(word.type);
    if (d.handler == nullptr) continue;
    d.handler(*request, v, &text, word.text, d.takes_type ? word.type : word.variant);
    if (d.can_refuse && request->vocabulary != BASE_VOCABULARY && text.empty()) {
      status_report(*request->log, request->statuses, MSG_IMPOSSIBLE_VALUE, TTS_LL_WARN,
                    word.text);
      request->prompt_list.clear();
      return true;
    }
    split_prompts(request, text, d.pause);
  }
  return true;
}

void split_prompts(Request* request, std::string_view text, bool pause) {
  const bool with_pause = pause && request->mode == 0;
  size_t pos = 0;
  while (true) {
    size_t start = text.find_first_not_of(SEPARATOR, pos);
    if (start == std::string_view::npos) break;
    size_t end = text.find(SEPARATOR, start);
    if (end == std::string_view::npos) end = text.size();
    std::string entry;
    if (prompt_name(*request->log, request->mode, text.substr(start, end - start), &entry,
                    request->statuses)) {
      request->prompt_list.push_back(std::move(entry));
      if (with_pause) request->prompt_list.push_back(silence_prompt());
    }
    pos = end;
  }
}

bool prompt_name(Log& log, int32_t mode, std::string_view token, std::string* entry,
                 Statuses* statuses) {
  entry->clear();
  if (mode == 1) {
    entry->assign(token);
    return true;
  }
  size_t marker = token.find(SYSNONE_MARK);
  if (marker != std::string_view::npos) {
    // The marker stands in front (compose_wav puts it there); only the marker is removed.
    entry->reserve(token.size() - SYSNONE_MARK.size());
    entry->append(token.substr(0, marker)).append(token.substr(marker + SYSNONE_MARK.size()));
  } else {
    entry->reserve(PROMPT_MARK.size() + token.size() + WAV_SUFFIX.size());
    entry->append(PROMPT_MARK).append(token).append(WAV_SUFFIX);
  }
  if (entry->size() > PROMPT_ENTRY_LIMIT) {
    // A cut name would load some other recording; the prompt is left out instead.
    status_report(log, statuses, MSG_PROMPT_NAME_TOO_LONG, TTS_LL_ERR, token);
    entry->clear();
    return false;
  }
  return true;
}

std::string silence_prompt() { return std::string(PAUSE_ENTRY); }

std::string_view lookup_contents(const LanguageTable& languages, int32_t language_id,
                                 std::string_view name) {
  for (const ContentsEntry& e : tts_get_contents(languages, language_id)) {
    if (e.name == name) return e.description;
  }
  return std::string_view();
}

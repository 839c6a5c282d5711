// The lead-in: one silent prompt first in every rule of the stored rules.
#include "tools/pack_lead_in.h"

#include <string_view>

#include "langpack/language_reader.h"
#include "platform/text.h"
#include "tools/pack_layout.h"
#include "tools/pack_sources.h"
#include "tools/pack_util.h"

namespace {

constexpr std::string_view COMMENT_OPEN = "<!--";

bool blank_or_comment(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && text_is_space(static_cast<unsigned char>(line[i]))) ++i;
  return i == line.size() || line.substr(i).starts_with(COMMENT_OPEN);
}

// Where the item goes in a line the reader hands to the rule parser: right after the first
// ":" before any comment, when the right side holds a word (words are cut at spaces only).
// npos for a line of no items.
size_t item_place(std::string_view line) {
  const std::string_view body = line.substr(0, line.find(COMMENT_OPEN));
  const size_t colon = body.find(':');
  if (colon == std::string_view::npos) return colon;
  return body.find_first_not_of(' ', colon + 1) == std::string_view::npos ? std::string_view::npos
                                                                           : colon + 1;
}

}  // namespace

bool pack_lead_in_rules_text(const std::string& plain, std::string* out, std::string* error) {
  out->clear();
  int n = 0;
  size_t at = 0;
  while (at < plain.size()) {
    const size_t lf = plain.find('\n', at);
    const size_t end = lf == std::string::npos ? plain.size() : lf + 1;
    std::string line = plain.substr(at, end - at);
    ++n;
    // What the reader sees of the line: up to its line end, a CR or a NUL.
    const size_t cut = line.find_first_of(std::string_view("\r\n\0", 3));
    const std::string_view seen(line.data(), cut == std::string::npos ? line.size() : cut);
    if (seen.starts_with(LANG_END_MARKER)) {
      *out += plain.substr(at);
      return true;
    }
    if (seen.size() <= LANG_LINE_LIMIT && !blank_or_comment(seen) &&
        seen.find(LANG_SECTION_TAG) == std::string_view::npos) {
      const size_t place = item_place(seen);
      if (place != std::string_view::npos) {
        const size_t grown = seen.size() + 2 + std::string_view(LEAD_IN_ITEM).size();
        if (grown > LANG_LINE_LIMIT) {
          *error = pack_line_error(PACK_SRC_RULES, n,
                                   "no room for the lead-in item (" + std::to_string(grown) +
                                       " bytes, at most " + std::to_string(LANG_LINE_LIMIT) + ")");
          return false;
        }
        line.insert(place, std::string(" ") + LEAD_IN_ITEM + " ");
      }
    }
    *out += line;
    at = end;
  }
  return true;
}

void pack_lead_in_rule_list(RuleList* rules) {
  for (Rule& rule : *rules) {
    if (!rule.prompts.empty()) rule.prompts.insert(rule.prompts.begin(), PromptItem{LEAD_IN_ITEM});
  }
}

bool pack_apply_lead_in(PackSources* sources, std::string* error) {
  const int ms = sources->settings.lead_in_ms;
  if (ms <= 0) return true;
  bool taken = sources->transcripts.count(LEAD_IN_PROMPT) ||
               sources->recording_map.count(LEAD_IN_PROMPT);
  for (const RuleRecording& r : pack_rule_recordings(sources->rules)) taken |= r.name == LEAD_IN_PROMPT;
  if (taken) {
    *error = std::string(PACK_SRC_SETTINGS) + ": " + LEAD_IN_KEY + " needs the prompt name '" +
             LEAD_IN_PROMPT + "', which the pack already uses";
    return false;
  }
  std::string text;
  if (!pack_lead_in_rules_text(sources->rules_text, &text, error)) return false;
  sources->rules_text = std::move(text);
  pack_lead_in_rule_list(&sources->rules);
  sources->transcripts[LEAD_IN_PROMPT] = Transcript{"", ms, 0};
  sources->transcript_order.push_back(LEAD_IN_PROMPT);
  return true;
}

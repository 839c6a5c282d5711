// The lead-in: one silent prompt first in every rule of the stored rules.
#include "pack_build/pack_lead_in.h"

#include <algorithm>
#include <string_view>

#include "langpack/language_reader.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_sources.h"
#include "pack_build/pack_util.h"

namespace {

enum class LineKind { END, SKIPPED, HEADER, ENTRY };

// The bytes of a line that the reader counts: up to its LF or a NUL.
size_t piece_size(std::string_view line) {
  return std::min(line.find_first_of(std::string_view("\n\0", 2)), line.size());
}

// A line of a plain language file (its LF included, if any) as the reader takes it: *text is
// what a rule or contents line parser would be handed.
LineKind line_kind(std::string_view line, std::string_view* text) {
  // A NUL ends the line for the reader, a CR ends what is parsed.
  const std::string_view piece = line.substr(0, piece_size(line));
  if (piece.size() > LANG_LINE_LIMIT) return LineKind::SKIPPED;
  if (piece.starts_with(LANG_END_MARKER)) return LineKind::END;
  if (tts_is_blank_or_comment(piece)) return LineKind::SKIPPED;
  *text = piece.substr(0, piece.find('\r'));
  return text->find(LANG_SECTION_TAG) == std::string_view::npos ? LineKind::ENTRY
                                                                 : LineKind::HEADER;
}

// Each line of text with its LF (the last one may have none).
template <typename Fn>
void for_each_line(const std::string& text, Fn fn) {
  for (size_t at = 0; at < text.size();) {
    const size_t lf = text.find('\n', at);
    const size_t end = lf == std::string::npos ? text.size() : lf + 1;
    if (!fn(text.substr(at, end - at), end)) return;
    at = end;
  }
}

// Where the item goes in a rule line: right after the first ":" before any comment, when the
// right side holds a word (words are cut at spaces only). npos for a line of no items.
size_t item_place(std::string_view line) {
  const std::string_view body = line.substr(0, line.find(LANG_COMMENT_OPEN));
  const size_t colon = body.find(':');
  if (colon == std::string_view::npos) return colon;
  return body.find_first_not_of(' ', colon + 1) == std::string_view::npos ? std::string_view::npos
                                                                           : colon + 1;
}

}  // namespace

bool pack_lead_in_rules_text(const std::string& plain, std::string* out, std::string* error) {
  out->clear();
  int n = 0;
  bool ok = true;
  for_each_line(plain, [&](std::string line, size_t end) {
    ++n;
    std::string_view text;
    const LineKind kind = line_kind(line, &text);
    if (kind == LineKind::END) {
      *out += plain.substr(end - line.size());
      return false;
    }
    const size_t place = kind == LineKind::ENTRY ? item_place(text) : std::string_view::npos;
    if (place != std::string_view::npos) {
      const size_t size = piece_size(line) + 2 + std::string_view(LEAD_IN_ITEM).size();
      if (size > LANG_LINE_LIMIT) {
        *error = pack_line_error(PACK_SRC_RULES, n,
                                 "no room for the lead-in item (" + std::to_string(size) +
                                     " bytes, at most " + std::to_string(LANG_LINE_LIMIT) + ")");
        ok = false;
        return false;
      }
      line.insert(place, std::string(" ") + LEAD_IN_ITEM + " ");
    }
    *out += line;
    return true;
  });
  return ok;
}

std::string pack_lead_in_contents_text(const std::string& plain) {
  std::string out;
  for_each_line(plain, [&](const std::string& line, size_t end) {
    std::string_view text;
    const LineKind kind = line_kind(line, &text);
    if (kind == LineKind::END) {
      out += plain.substr(end - line.size());
      return false;
    }
    out += line;
    if (kind == LineKind::HEADER) {
      if (!line.ends_with('\n')) out += '\n';
      out += std::string(LEAD_IN_ITEM) + ":" + (line.ends_with("\r\n") ? "\r\n" : "\n");
    }
    return true;
  });
  return out;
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
  sources->contents_text = pack_lead_in_contents_text(sources->contents_text);
  sources->contents.insert(sources->contents.begin(), ContentsEntry{LEAD_IN_ITEM, ""});
  sources->transcripts[LEAD_IN_PROMPT] = Transcript{"", ms, 0};
  sources->transcript_order.push_back(LEAD_IN_PROMPT);
  return true;
}

// Rule and contents lines. A rule line is "left : right" after its comment is cut: the left
// side names the rule and lists its typed slots, the right side lists what is spoken. Every
// message carries the whole line as received.
#include "langpack/rule_parser.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "config/log.h"
#include "langpack/leading_number.h"
#include "langpack/pack_log.h"
#include "langpack/var_types.h"
#include "platform/text.h"

namespace {

constexpr std::string_view COMMENT_OPEN = "<!--";
constexpr std::string_view WAV_SUFFIX = ".wav";

// The first space in [p, end), or end. Words are short, so rather than a library search per
// word this looks at eight bytes at a time.
inline const char* find_space(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t ONES = 0x0101010101010101ull;
    constexpr uint64_t HIGHS = 0x8080808080808080ull;
    constexpr uint64_t SPACES = ONES * ' ';
    for (; end - p >= 8; p += 8) {
      uint64_t bytes;
      std::memcpy(&bytes, p, sizeof bytes);
      const uint64_t x = bytes ^ SPACES;  // a zero byte where a space was
      // The lowest flagged byte is the first zero byte (flags above it may be false).
      const uint64_t zeros = (x - ONES) & ~x & HIGHS;
      if (zeros) return p + std::countr_zero(zeros) / 8;
    }
  }
  while (p < end && *p != ' ') ++p;
  return p;
}

// Calls fn(word) for every run of non-space characters; only the space separates words.
// fn returns false to stop.
template <typename Fn>
void for_each_word(std::string_view text, Fn fn) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    while (p < end && *p == ' ') ++p;
    if (p == end) break;
    const char* word_end = find_space(p, end);
    if (!fn(std::string_view(p, static_cast<size_t>(word_end - p)))) return;
    p = word_end;
  }
}

bool is_recording(std::string_view word) {
  return word.size() > WAV_SUFFIX.size() && word.ends_with(WAV_SUFFIX);
}

bool slot_number_valid(int32_t number, size_t slot_count) {
  return number >= 1 && static_cast<size_t>(number) <= slot_count;
}

enum class RightResult { OK, BAD_DEPENDENCE, UNRECOGNIZED };

// A word holding ".wav" that is not itself a recording: recordings followed by the slot number
// on whose value they depend. A group without any slot number designates nothing and is
// rejected like a wrong one.
RightResult read_group(std::string_view word, size_t slot_count, std::vector<PromptItem>* items) {
  const size_t group_start = items->size();
  bool has_slot_number = false;
  size_t i = 0;
  while (i <= word.size()) {
    size_t end = word.find('/', i);
    if (end == std::string_view::npos) end = word.size();
    const std::string_view part = word.substr(i, end - i);
    i = end + 1;
    if (part.empty()) continue;
    if (is_recording(part)) {
      const int32_t alternative = static_cast<int32_t>(items->size() - group_start) + 1;
      PromptItem& item = items->emplace_back();
      item.text.assign(part);
      item.depends_on = 0;
      item.alternative = alternative;
      continue;
    }
    const int32_t number = leading_number(part);
    if (!slot_number_valid(number, slot_count)) return RightResult::BAD_DEPENDENCE;
    has_slot_number = true;
    for (size_t k = group_start; k < items->size(); ++k) (*items)[k].depends_on = number - 1;
  }
  return has_slot_number ? RightResult::OK : RightResult::BAD_DEPENDENCE;
}

}  // namespace

// Messages carry the whole line as received, comment included.
#define LINE_ARG static_cast<int>(line.size()), line.data()

bool tts_read_rule_line(std::string_view line, Rule* rule) {
  std::string_view text = line;
  const size_t comment = text.find(COMMENT_OPEN);
  if (comment != std::string_view::npos) text = text.substr(0, comment);

  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    pack_log(TTS_LL_ERR, "Separator symbol : is missing in rule [%.*s]", LINE_ARG);
    return false;
  }

  Rule parsed;
  bool failed = false;
  bool has_name = false;
  const std::string_view left = text.substr(0, colon);
  // Every tag begins with "<": one allocation for the slots, none without tags.
  if (const size_t tags = static_cast<size_t>(std::count(left.begin(), left.end(), '<'))) {
    parsed.slots.reserve(tags);
  }
  for_each_word(left, [&](std::string_view word) {
    if (word.size() > RULE_WORD_LIMIT) {
      pack_log(TTS_LL_ERR, "ERROR !! Description too long [%.*s]", LINE_ARG);
      failed = true;
      return false;
    }
    if (word.front() == '<') {
      VariableSlot slot;
      if (word.find('>') != std::string_view::npos) {
        slot.type = tts_get_var_type(word, &slot.variant);
      }
      if (slot.type == VAR_UNDEFINED) {
        pack_log(TTS_LL_ERR, "ERROR !! Wrong rule description [%.*s]", LINE_ARG);
        failed = true;
        return false;
      }
      parsed.slots.push_back(slot);  // within the reserve
    } else if (!has_name) {
      parsed.name.assign(word);
      has_name = true;
    }
    return true;
  });
  if (!has_name) {
    pack_log(TTS_LL_ERR, "ERROR !! Rule name is missing [%.*s]", LINE_ARG);
    return false;
  }

  // After a fault on the left the right side is still examined for its own first fault, but
  // only up to its first group of alternatives.
  const bool left_failed = failed;
  const size_t slot_count = parsed.slots.size();
  const std::string_view right = text.substr(colon + 1);
  // The items gather in a list kept from line to line; an accepted rule then takes them in one
  // allocation of the exact size.
  thread_local std::vector<PromptItem> items;
  items.clear();
  for_each_word(right, [&](std::string_view word) {
    RightResult result = RightResult::OK;
    bool was_group = false;
    if (is_recording(word)) {
      items.emplace_back().text.assign(word);
    } else if (word.find(WAV_SUFFIX) != std::string_view::npos) {
      was_group = true;
      result = read_group(word, slot_count, &items);
    } else if (word.front() == '#') {
      if (slot_number_valid(leading_number(word.substr(1)), slot_count)) {
        items.emplace_back().text.assign(word);
      } else {
        result = RightResult::BAD_DEPENDENCE;
      }
    } else {
      result = RightResult::UNRECOGNIZED;
    }
    if (result == RightResult::BAD_DEPENDENCE) {
      pack_log(TTS_LL_ERR, "ERROR !! Wrong dependence definition [%.*s]", LINE_ARG);
    } else if (result == RightResult::UNRECOGNIZED) {
      pack_log(TTS_LL_ERR, "ERROR !! Unrecognized type [%.*s]", LINE_ARG);
    }
    if (result != RightResult::OK) {
      failed = true;
      return false;
    }
    return !(left_failed && was_group);
  });
  if (failed) return false;
  parsed.prompts.reserve(items.size());
  for (PromptItem& item : items) parsed.prompts.push_back(std::move(item));
  *rule = std::move(parsed);
  return true;
}

#undef LINE_ARG

void tts_place_rule(Rule rule, RuleList* rules) {
  for (auto it = rules->begin(); it != rules->end(); ++it) {
    if (it->name == rule.name) {
      rules->erase(it);
      break;
    }
  }
  auto at = rules->begin();
  while (at != rules->end() && rule.name.find(at->name) == std::string::npos) ++at;
  rules->insert(at, std::move(rule));
}

bool tts_parse_rule(const std::string& line, RuleList* rules) {
  Rule rule;
  if (!tts_read_rule_line(line, &rule)) return false;
  tts_place_rule(std::move(rule), rules);
  return true;
}

bool tts_parse_contents(const std::string& line, ContentsList* contents) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) {
    pack_log(TTS_LL_ERR, "Separator symbol : is missing in line [%s]", line.c_str());
    return false;
  }
  if (line.size() - colon - 1 > CONTENTS_DESCRIPTION_LIMIT) return false;
  ContentsEntry entry;
  entry.name.assign(line, 0, colon);
  entry.description.assign(line, colon + 1);
  contents->push_back(std::move(entry));
  return true;
}

// Rule and contents lines. A rule line is "left : right" after its comment is cut: the left
// side names the rule and lists its typed slots, the right side lists what is spoken. Every
// message carries the whole line as received.
#include "langpack/rule_parser.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "config/log.h"
#include "config/messages.h"
#include "langpack/language_reader.h"
#include "langpack/leading_number.h"
#include "langpack/pack_log.h"
#include "langpack/prompt_entry.h"
#include "langpack/var_types.h"
#include "platform/text.h"

namespace {


// The first space in [p, end), or end; the bytes up to limit (end or beyond) may be read.
// Words are short, so rather than a library search per word this looks at 16 bytes at a time
// where the machine compares them at once, else at eight.
inline const char* find_space(const char* p, const char* end, const char* limit) {
#if defined(__SSE2__)
  constexpr ptrdiff_t BLOCK = 16;
  const __m128i spaces = _mm_set1_epi8(' ');
  for (; limit - p >= BLOCK; p += BLOCK) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, spaces)));
    if (found != 0) {
      const char* space = p + std::countr_zero(found);
      return space < end ? space : end;
    }
    if (end - p <= BLOCK) return end;
  }
#else
  (void)limit;
#endif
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

// Calls fn(word) for every run of non-space characters; only the space separates words. The
// bytes up to limit (the end of the text or beyond) may be read. fn returns false to stop.
template <typename Fn>
void for_each_word(std::string_view text, const char* limit, Fn fn) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    while (p < end && *p == ' ') ++p;
    if (p == end) break;
    const char* word_end = find_space(p, end, limit);
    if (!fn(std::string_view(p, static_cast<size_t>(word_end - p)))) return;
    p = word_end;
  }
}

// The first "<!--" of the text, found by its "!": a line holds several "<" (every tag begins
// with one) but seldom a "!", so this looks at far fewer places than a search for the "<".
size_t find_comment(std::string_view text) {
  static_assert(LANG_COMMENT_OPEN.size() == 4 && LANG_COMMENT_OPEN[1] == '!');
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  for (const char* p = begin + 1; p + 3 <= end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '!', static_cast<size_t>(end - 2 - p)));
    if (p == nullptr) break;
    if (p[-1] == '<' && p[1] == '-' && p[2] == '-') return static_cast<size_t>(p - 1 - begin);
  }
  return std::string_view::npos;
}

// Whether two texts are equal; those of 8 to 16 bytes (most tags) are compared as two words
// that overlap, without a library call.
inline bool same_text(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n < 8 || n > 16) return a == b;
  uint64_t a_head, a_tail, b_head, b_tail;
  std::memcpy(&a_head, a.data(), 8);
  std::memcpy(&a_tail, a.data() + n - 8, 8);
  std::memcpy(&b_head, b.data(), 8);
  std::memcpy(&b_tail, b.data() + n - 8, 8);
  return ((a_head ^ b_head) | (a_tail ^ b_tail)) == 0;
}

// The type of a tag word. A pack writes the same few tags on line after line, so the last
// answers are kept by the word's text (the type depends on nothing else).
int32_t tag_type(std::string_view word, int32_t* variant) {
  struct Known {
    std::string word;
    int32_t type = -1;  // none kept yet
    int32_t variant = 0;
  };
  constexpr size_t KNOWN_SLOTS = 64;  // the tags of every type, in two variants, mostly apart
  thread_local Known known[KNOWN_SLOTS];
  const size_t n = word.size();
  const size_t slot = (n * 7 + static_cast<unsigned char>(word[n / 2]) * 3 +
                       static_cast<unsigned char>(word[n - 1 - (n > 1)])) &
                      (KNOWN_SLOTS - 1);
  Known& k = known[slot];
  if (k.type < 0 || !same_text(k.word, word)) {
    k.type = tts_get_var_type(word, &k.variant);
    k.word.assign(word);
  }
  *variant = k.variant;
  return k.type;
}

bool is_recording(std::string_view word) {
  return word.size() > WAV_SUFFIX.size() && word.ends_with(WAV_SUFFIX);
}

// A recording word with a recording before a "/" in it ("one.wav/many.wav") is a count group
// written without its slot number. The reader takes it, as the grammar says, as one recording
// of that whole name, which the prompt loader reads as its first recording: the singular,
// whatever the count. The pack tools reject it.
bool is_group_without_slot(std::string_view word) {
  const size_t last = word.rfind('/');
  if (last == std::string_view::npos) return false;
  const std::string_view head = word.substr(0, last);
  for (size_t i = 0; i <= head.size();) {
    size_t end = head.find('/', i);
    if (end == std::string_view::npos) end = head.size();
    if (is_recording(head.substr(i, end - i))) return true;
    i = end + 1;
  }
  return false;
}

bool slot_number_valid(int32_t number, size_t slot_count) {
  return number >= 1 && static_cast<size_t>(number) <= slot_count;
}

enum class RightResult { OK, BAD_DEPENDENCE, UNRECOGNIZED };

// A prompt item as found in the line: its text stays a view of the line until the rule is
// accepted, and is then copied once into the rule.
struct FoundItem {
  std::string_view text;
  int32_t depends_on = -1;
  int32_t alternative = 0;
};

// A word holding ".wav" that is not itself a recording: recordings followed by the slot number
// on whose value they depend. A group without any slot number designates nothing and is
// rejected like a wrong one. Without a list (a line only checked) the group is only judged.
RightResult read_group(std::string_view word, size_t slot_count, std::vector<FoundItem>* items) {
  const size_t group_start = items ? items->size() : 0;
  size_t recordings = 0;
  bool has_slot_number = false;
  size_t i = 0;
  while (i <= word.size()) {
    size_t end = word.find('/', i);
    if (end == std::string_view::npos) end = word.size();
    const std::string_view part = word.substr(i, end - i);
    i = end + 1;
    if (part.empty()) continue;
    if (is_recording(part)) {
      ++recordings;
      if (items) items->push_back(FoundItem{part, 0, static_cast<int32_t>(recordings)});
      continue;
    }
    const int32_t number = leading_number(part);
    if (!slot_number_valid(number, slot_count)) return RightResult::BAD_DEPENDENCE;
    has_slot_number = true;
    if (items) {
      for (size_t k = group_start; k < items->size(); ++k) (*items)[k].depends_on = number - 1;
    }
  }
  return has_slot_number ? RightResult::OK : RightResult::BAD_DEPENDENCE;
}

}  // namespace

// Messages carry the whole line as received, comment included.
#define LINE_ARG static_cast<int>(line.size()), line.data()

namespace {

// The grammar of a rule line, once for both uses: with a rule to fill, the accepted line is
// built into it; without one (rule == nullptr) the line is only judged, with the very same
// messages, and *name gets the rule's name as a view of the line.
bool scan_rule_line(std::string_view line, Rule* rule, std::string_view* name,
                    PackReport* report) {
  PackReport silent(nullptr);
  if (report == nullptr) report = &silent;
  const bool build = rule != nullptr;
  std::string_view text = line;
  const size_t comment = find_comment(text);
  if (comment != std::string_view::npos) text = text.substr(0, comment);

  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    report->log(TTS_LL_ERR, MSG_RULE_NO_SEPARATOR, LINE_ARG);
    return false;
  }

  bool failed = false;
  bool has_name = false;
  std::string_view found_name;
  const std::string_view left = text.substr(0, colon);
  // The slots gather in a list kept from line to line, and the rule takes them in one
  // allocation of the exact size (none without tags). A line only judged counts them.
  thread_local std::vector<VariableSlot> slots;
  slots.clear();
  size_t slot_count = 0;
  const char* const line_end = line.data() + line.size();
  for_each_word(left, line_end, [&](std::string_view word) {
    if (word.size() > RULE_WORD_LIMIT) {
      report->log(TTS_LL_ERR, MSG_RULE_DESCRIPTION_TOO_LONG, LINE_ARG);
      failed = true;
      return false;
    }
    if (word.front() == '<') {
      VariableSlot slot;
      if (word.back() == '>' || word.find('>') != std::string_view::npos) {
        slot.type = tag_type(word, &slot.variant);
      }
      if (slot.type == VAR_UNDEFINED) {
        report->log(TTS_LL_ERR, MSG_WRONG_RULE_DESCRIPTION, LINE_ARG);
        failed = true;
        return false;
      }
      ++slot_count;
      if (build) slots.push_back(slot);
    } else if (!has_name) {
      found_name = word;
      has_name = true;
    }
    return true;
  });
  if (!has_name) {
    report->log(TTS_LL_ERR, MSG_RULE_NAME_MISSING, LINE_ARG);
    return false;
  }

  // After a fault on the left the right side is still examined for its own first fault, but
  // only up to its first group of alternatives.
  const bool left_failed = failed;
  const std::string_view right = text.substr(colon + 1);
  // The items gather in a list kept from line to line; an accepted rule then takes them in one
  // allocation of the exact size.
  thread_local std::vector<FoundItem> items;
  items.clear();
  std::vector<FoundItem>* const kept = build ? &items : nullptr;
  for_each_word(right, line_end, [&](std::string_view word) {
    RightResult result = RightResult::OK;
    bool was_group = false;
    if (is_recording(word)) {
      if (report->keeps_notes() && is_group_without_slot(word)) {
        const std::string message =
            "count group without its slot number [" + std::string(word) +
            "]: it is read as one recording, its first, whatever the count";
        report->note(TTS_LL_ERR, message.c_str());
      }
      if (build) items.push_back(FoundItem{word});
    } else if (word.size() >= WAV_SUFFIX.size() &&  // a slot number ("#1") is never searched
               word.find(WAV_SUFFIX) != std::string_view::npos) {
      was_group = true;
      result = read_group(word, slot_count, kept);
    } else if (word.front() == '#') {
      if (slot_number_valid(leading_number(word.substr(1)), slot_count)) {
        if (build) items.push_back(FoundItem{word});
      } else {
        result = RightResult::BAD_DEPENDENCE;
      }
    } else {
      result = RightResult::UNRECOGNIZED;
    }
    if (result == RightResult::BAD_DEPENDENCE) {
      report->log(TTS_LL_ERR, MSG_WRONG_DEPENDENCE, LINE_ARG);
    } else if (result == RightResult::UNRECOGNIZED) {
      report->log(TTS_LL_ERR, MSG_UNRECOGNIZED_TYPE, LINE_ARG);
    }
    if (result != RightResult::OK) {
      failed = true;
      return false;
    }
    return !(left_failed && was_group);
  });
  if (failed) return false;
  if (name) *name = found_name;
  if (!build) return true;
  Rule parsed;
  parsed.name.assign(found_name);
  if (!slots.empty()) parsed.slots.assign(slots.begin(), slots.end());
  parsed.prompts.reserve(items.size());
  for (const FoundItem& found : items) {
    PromptItem& item = parsed.prompts.emplace_back();  // within the reserve
    item.text.assign(found.text);
    item.depends_on = found.depends_on;
    item.alternative = found.alternative;
  }
  *rule = std::move(parsed);
  return true;
}

}  // namespace

bool tts_read_rule_line(std::string_view line, Rule* rule, PackReport* report) {
  return scan_rule_line(line, rule, nullptr, report);
}

bool tts_check_rule_line(std::string_view line, std::string_view* name, PackReport* report) {
  return scan_rule_line(line, nullptr, name, report);
}

#undef LINE_ARG

bool tts_parse_contents(const std::string& line, ContentsList* contents, PackReport* report) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) {
    PackReport silent(nullptr);
    (report ? report : &silent)
        ->log(TTS_LL_ERR, MSG_CONTENTS_NO_SEPARATOR, line.c_str());
    return false;
  }
  if (line.size() - colon - 1 > CONTENTS_DESCRIPTION_LIMIT) return false;
  ContentsEntry entry;
  entry.name.assign(line, 0, colon);
  entry.description.assign(line, colon + 1);
  contents->push_back(std::move(entry));
  return true;
}

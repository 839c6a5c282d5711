// The slot-filling scan. The word that begins where the rule's name was found is not a value:
// the scan resumes one character past the name, so "SALDO 5" goes on with "5", "SALDOS 5"
// ends the scan, and "SALDOXY 5" goes on with "Y" (the character right after the name is
// dropped).
#include "engine/match.h"

#include <string_view>

#include "config/messages.h"
#include "engine/classify.h"
#include "engine/rule_select.h"
#include "engine/template.h"
#include "langpack/language_table.h"

namespace {

constexpr char SEPARATOR = ' ';

// Offers one word to the slot in turn.
void offer_word(Request* request, const Rule& rule, std::string_view word) {
  std::string_view text = decode_template(word, request->literals);
  size_t filled = request->words.size();
  if (filled < rule.slots.size()) {
    const VariableSlot& slot = rule.slots[filled];
    if (slot_accepts(slot.type, classify_word(text), *request->language)) {
      request->words.push_back(MatchedWord{std::string(text), slot.type, slot.variant});
      return;
    }
  }
  std::string shown(text);
  request->skipped_words.push_back(shown);
  Status s = make_status(MSG_NO_MATCH_WORD, TTS_LL_WARN, std::move(shown));
  s.second = rule.name;
  status_report(*request->log, request->statuses, std::move(s));
}

}  // namespace

bool match_rule(Request* request) {
  if (!select_rule(request)) return false;
  const RuleList& rules = tts_get_rules(*request->languages, request->language_id);
  const Rule& rule = rules[static_cast<size_t>(request->rule_index)];
  request->words.clear();
  request->skipped_words.clear();
  request->words.reserve(rule.slots.size());

  std::string_view message = request->message;
  const size_t name_at = message.find(rule.name);
  const size_t name_len = rule.name.size();
  const size_t length = message.size();

  // The last word the scan took, shown by the count check.
  std::string_view last;
  size_t pos = 0;
  while (pos < length) {
    size_t start = message.find_first_not_of(SEPARATOR, pos);
    if (start == std::string_view::npos) break;
    size_t end = message.find(SEPARATOR, start);
    if (end == std::string_view::npos) end = length;
    std::string_view word = message.substr(start, end - start);
    last = word;
    if (start != name_at) {
      offer_word(request, rule, word);
      pos = end;
      continue;
    }
    // The word holding the name: resume one character past the name.
    size_t resume = start + name_len + 1;
    if (resume > end) {
      pos = resume;  // the word is the name itself
    } else if (resume == end) {
      break;  // the name and one more character: no further word is taken
    } else {
      std::string_view rest = message.substr(resume, end - resume);
      last = rest;
      offer_word(request, rule, rest);
      pos = end;
    }
  }

  if (request->words.size() != rule.slots.size()) {
    Status s = make_status(MSG_WRONG_WORD, TTS_LL_ERR,
                           std::string(decode_template(last, request->literals)));
    s.second = rule.name;
    status_report(*request->log, request->statuses, std::move(s));
    return false;
  }
  return true;
}

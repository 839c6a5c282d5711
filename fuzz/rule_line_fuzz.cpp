// Rule and contents grammars: every line of the input goes through tts_parse_rule into one
// rule list and through tts_parse_contents into one contents list. After each line: a rejected
// line changed nothing, an accepted rule is well formed and the list keeps its placement order
// (a rule whose name occurs inside another's never stands before it); an accepted contents line
// was appended as name and description. The reader's faster placement (RulePlacer) is fed the
// same rules and must give exactly the same list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_util.h"
#include "langpack/rule_parser.h"
#include "langpack/rule_placer.h"
#include "langpack/testing/rule_testing.h"

namespace {

bool same_rules(const RuleList& a, const RuleList& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].slots.size() != b[i].slots.size() ||
        a[i].prompts.size() != b[i].prompts.size()) {
      return false;
    }
    for (size_t k = 0; k < a[i].prompts.size(); ++k) {
      if (a[i].prompts[k].text != b[i].prompts[k].text) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  FuzzLog log;
  PackReport report(&log.log);
  RuleList rules;
  RulePlacer placer;
  ContentsList contents;
  size_t pos = 0;
  while (pos <= input.size()) {
    size_t end = input.find('\n', pos);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(pos, end - pos);
    pos = end + 1;

    std::vector<std::string> before;
    for (const Rule& r : rules) before.push_back(r.name);
    if (tts_parse_rule(line, &rules, &report)) {
      Rule rule;
      FUZZ_CHECK(tts_read_rule_line(line, &rule, &report), "the two halves disagree on acceptance");
      fuzz_check_rule(rule);
      // The new rule against every other (the rest of the order held before).
      size_t at = 0;
      while (at < rules.size() && rules[at].name != rule.name) ++at;
      FUZZ_CHECK(at < rules.size() && rules.size() <= before.size() + 1, "rule [%s] not placed",
                 rule.name.c_str());
      for (size_t i = 0; i < rules.size(); ++i) {
        if (i < at) FUZZ_CHECK(rule.name.find(rules[i].name) == std::string::npos, "[%s] before [%s]",
                               rules[i].name.c_str(), rule.name.c_str());
        if (i > at) FUZZ_CHECK(rules[i].name.find(rule.name) == std::string::npos, "[%s] after [%s]",
                               rules[i].name.c_str(), rule.name.c_str());
      }
      placer.place(std::move(rule));
    } else {
      bool same = before.size() == rules.size();
      for (size_t i = 0; same && i < rules.size(); ++i) same = before[i] == rules[i].name;
      FUZZ_CHECK(same, "a rejected line changed the list");
    }

    const size_t count = contents.size();
    const size_t colon = line.find(':');
    if (tts_parse_contents(line, &contents, &report)) {
      FUZZ_CHECK(contents.size() == count + 1 && colon != std::string::npos, "contents appended");
      const ContentsEntry& e = contents.back();
      FUZZ_CHECK(e.name == line.substr(0, colon) && e.description == line.substr(colon + 1),
                 "contents entry [%s]:[%s]", e.name.c_str(), e.description.c_str());
      FUZZ_CHECK(e.description.size() <= CONTENTS_DESCRIPTION_LIMIT, "description too long");
    } else {
      FUZZ_CHECK(contents.size() == count, "a rejected contents line changed the list");
      FUZZ_CHECK(colon == std::string::npos || line.size() - colon - 1 > CONTENTS_DESCRIPTION_LIMIT,
                 "contents line [%s] rejected", line.c_str());
    }
  }
  fuzz_check_placement(rules);
  for (const Rule& r : rules) fuzz_check_rule(r);
  const RuleList placed = placer.take();
  FUZZ_CHECK(same_rules(rules, placed), "RulePlacer order differs from the plain placement");
  return 0;
}

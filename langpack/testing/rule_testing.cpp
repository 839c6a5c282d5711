// The plain placement, one comparison per stored rule: the reference the fast placer is
// tested against.
#include "langpack/testing/rule_testing.h"

#include "langpack/rule_parser.h"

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

bool tts_parse_rule(const std::string& line, RuleList* rules, PackReport* report) {
  Rule rule;
  if (!tts_read_rule_line(line, &rule, report)) return false;
  tts_place_rule(std::move(rule), rules);
  return true;
}

// The keywords a visitor can type: every rule of the pack with a ready example value for each
// of its slots, so that a suggestion taken as it is speaks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "langpack/language_table.h"

namespace web {

struct RuleExample {
  std::string keyword;  // the rule's name
  std::string message;  // the keyword and an example value for each slot
  std::string slots;    // the slot tags, "<VAR_MONEY|0>", for the label
};

// An example word of a slot type and variant ("1250.50" for money, "12/25/2026" for a date).
std::string slot_example(int32_t type, int32_t variant);

// Every rule but DEFAULT, in the pack's order.
std::vector<RuleExample> rule_examples(const RuleList& rules);

}  // namespace web

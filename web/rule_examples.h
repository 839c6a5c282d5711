// The keywords a visitor can type: every rule of the pack with a ready example value for each
// of its slots, so that a suggestion taken as it is speaks; and each slot type's format in
// words, with that example.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "langpack/language_table.h"
#include "web/texts.h"

namespace web {

struct SlotType {
  int32_t type = 0;
  int32_t variant = 0;
};

struct RuleExample {
  std::string keyword;          // the rule's name
  std::string message;          // the keyword and an example value for each slot
  std::string slots;            // the slot tags, "<VAR_MONEY|0>", for the label
  std::vector<SlotType> types;  // the slots' types, in order
};

// How the words of a slot type are written: its name, its format and an example word that the
// engine's classifier gives that type ("fecha", "mes/día/año", "12/25/2026").
struct SlotFormat {
  Txt name;
  Txt format;
  const char* example;
};
SlotFormat slot_format(int32_t type, int32_t variant);

// An example word of a slot type and variant ("1250.50" for money, "12/25/2026" for a date).
std::string slot_example(int32_t type, int32_t variant);

// "fecha: mes/día/año, por ejemplo 12/25/2026".
std::string slot_format_line(Lang lang, SlotType t);

// The formats of a rule's slots, joined ("" for a rule without slots).
std::string rule_formats(Lang lang, const Rule& rule);

// Every rule but DEFAULT, in the pack's order.
std::vector<RuleExample> rule_examples(const RuleList& rules);

// The distinct slot types of the rules, in the order they first appear (for the formats table).
std::vector<SlotType> slot_types_of(const std::vector<RuleExample>& rules);

}  // namespace web

// Example values by slot type: each one is a word the engine's classifier gives that type.
#include "web/rule_examples.h"

#include "explain/explain.h"
#include "langpack/var_types.h"

namespace web {
namespace {

// Builds one ready-to-type message for each rule but DEFAULT. rule_examples walks a rule's slots
// in order and asks slot_example for a word for each, so message and label grow in step.
// slot_example takes the first fitting row of a fixed table, and no state is kept between calls.
struct Example {
  int32_t type;
  int32_t variant;  // -1: any variant
  const char* word;
};

// Row order matters, since the first fit wins: a row for one variant must stand above the -1 row
// of its type. VAR_TIME variant 1 gives "1:21"; its other variants fall through to "14:30".
constexpr Example EXAMPLES[] = {
    {VAR_DIGITS, -1, "5512345678"},
    {VAR_WORD, -1, "ventas"},
    {VAR_DATE, -1, "12/25/2026"},
    {VAR_TIME, 1, "1:21"},
    {VAR_TIME, -1, "14:30"},
    {VAR_WAV, -1, "p_bienvenida.wav"},
    {VAR_ANNOUNCE, -1, "2|1|3|0|0|0|0"},
    {VAR_SPELL, 1, "www.quorva.com"},
    {VAR_SPELL, -1, "\"Ana Lu\""},
    {VAR_FLOAT, -1, "4.75"},
    {VAR_MONEY, -1, "1250.50"},
    {VAR_NUMBER_ES_F, -1, "21"},
    {VAR_NUMBER_ES_M, -1, "21"},
    {VAR_NUMBER_ES_T, -1, "21"},
    {VAR_NUMERAL_ES_F, -1, "3"},
    {VAR_NUMERAL_ES_M, -1, "3"},
};

constexpr const char* DEFAULT_RULE_NAME = "DEFAULT";

}  // namespace

std::string slot_example(int32_t type, int32_t variant) {
  for (const Example& e : EXAMPLES) {
    if (e.type == type && (e.variant < 0 || e.variant == variant)) return e.word;
  }
  // A type with no row still gets a word, so the message never lacks a value.
  return "1";
}

std::vector<RuleExample> rule_examples(const RuleList& rules) {
  std::vector<RuleExample> out;
  for (const Rule& r : rules) {
    if (r.name == DEFAULT_RULE_NAME) continue;
    RuleExample e{r.name, r.name, ""};
    for (const VariableSlot& s : r.slots) {
      e.message += " " + slot_example(s.type, s.variant);
      e.slots += (e.slots.empty() ? "" : " ") + explain_slot_tag(s.type, s.variant);
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace web

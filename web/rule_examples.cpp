// Slot types by code and variant: each example is a word the engine's classifier gives that
// type, and the format says what the classifier takes.
#include "web/rule_examples.h"

#include "explain/explain.h"
#include "langpack/language_table.h"
#include "langpack/var_types.h"

namespace web {
namespace {

struct Row {
  int32_t type;
  int32_t variant;  // -1: any variant
  SlotFormat format;
};

// The first row that fits wins, so a row for one variant has to stand above the -1 row of its
// type: VAR_TIME with variant 1 gives the duration "1:21", while any other variant falls to the
// time "14:30".
constexpr Row FORMATS[] = {
    {VAR_INTEGER, -1, {Txt::SLOT_INTEGER, Txt::SLOT_INTEGER_FORMAT, "21"}},
    {VAR_DIGITS, -1, {Txt::SLOT_DIGITS, Txt::SLOT_DIGITS_FORMAT, "5512345678"}},
    {VAR_WORD, -1, {Txt::SLOT_WORD, Txt::SLOT_WORD_FORMAT, "ventas"}},
    {VAR_DATE, -1, {Txt::SLOT_DATE, Txt::SLOT_DATE_FORMAT, "12/25/2026"}},
    {VAR_TIME, 1, {Txt::SLOT_DURATION, Txt::SLOT_DURATION_FORMAT, "1:21"}},
    {VAR_TIME, -1, {Txt::SLOT_TIME, Txt::SLOT_TIME_FORMAT, "14:30"}},
    {VAR_WAV, -1, {Txt::SLOT_WAV, Txt::SLOT_WAV_FORMAT, "p_bienvenida.wav"}},
    {VAR_ANNOUNCE, -1, {Txt::SLOT_ANNOUNCE, Txt::SLOT_ANNOUNCE_FORMAT, "2|1|3|0|0|0|0"}},
    {VAR_SPELL, 1, {Txt::SLOT_WEB, Txt::SLOT_WEB_FORMAT, "www.quorva.com"}},
    {VAR_SPELL, -1, {Txt::SLOT_SPELL, Txt::SLOT_SPELL_FORMAT, "\"Ana Lu\""}},
    {VAR_FLOAT, -1, {Txt::SLOT_FLOAT, Txt::SLOT_FLOAT_FORMAT, "4.75"}},
    {VAR_MONEY, -1, {Txt::SLOT_MONEY, Txt::SLOT_MONEY_FORMAT, "1250.50"}},
    {VAR_NUMBER_ES_F, -1, {Txt::SLOT_COUNT_F, Txt::SLOT_COUNT_FORMAT, "21"}},
    {VAR_NUMBER_ES_M, -1, {Txt::SLOT_COUNT_M, Txt::SLOT_COUNT_FORMAT, "21"}},
    {VAR_NUMBER_ES_T, -1, {Txt::SLOT_COUNT_T, Txt::SLOT_COUNT_FORMAT, "21"}},
    {VAR_NUMERAL_ES_F, -1, {Txt::SLOT_ORDINAL_F, Txt::SLOT_ORDINAL_FORMAT, "3"}},
    {VAR_NUMERAL_ES_M, -1, {Txt::SLOT_ORDINAL_M, Txt::SLOT_ORDINAL_FORMAT, "3"}},
};

// Given for a type without a row, so slot_format has an answer for every code.
constexpr SlotFormat OTHER = {Txt::SLOT_OTHER, Txt::SLOT_OTHER_FORMAT, "1"};


}  // namespace

SlotFormat slot_format(int32_t type, int32_t variant) {
  for (const Row& r : FORMATS) {
    if (r.type == type && (r.variant < 0 || r.variant == variant)) return r.format;
  }
  return OTHER;
}

std::string slot_example(int32_t type, int32_t variant) {
  return slot_format(type, variant).example;
}

std::string slot_format_line(Lang lang, SlotType t) {
  const SlotFormat f = slot_format(t.type, t.variant);
  return tr(lang, Txt::SLOT_FORMAT_LINE, {tr(lang, f.name), tr(lang, f.format), f.example});
}

std::string rule_formats(Lang lang, const Rule& rule) {
  std::string out;
  for (const VariableSlot& s : rule.slots) {
    // The separator goes before each slot but the first.
    out += (out.empty() ? "" : "; ") + slot_format_line(lang, {s.type, s.variant});
  }
  return out;
}

std::vector<RuleExample> rule_examples(const RuleList& rules) {
  std::vector<RuleExample> out;
  for (const Rule& r : rules) {
    if (r.name == LANG_DEFAULT_RULE) continue;
    // The message starts as the bare keyword and takes one blank and one example per slot, so a
    // rule DOS with a digits slot and a spelling slot gives DOS 5512345678 "Ana Lu"; the quotes
    // keep the two words in one slot.
    RuleExample e{r.name, r.name, "", {}};
    for (const VariableSlot& s : r.slots) {
      e.message += " " + slot_example(s.type, s.variant);
      // Unlike the message, the tags start empty, so the blank is put in only from the second tag
      // on.
      e.slots += (e.slots.empty() ? "" : " ") + explain_slot_tag(s.type, s.variant);
      e.types.push_back({s.type, s.variant});
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<SlotType> slot_types_of(const std::vector<RuleExample>& rules) {
  std::vector<SlotType> out;
  for (const RuleExample& r : rules) {
    for (const SlotType& t : r.types) {
      const SlotFormat f = slot_format(t.type, t.variant);
      bool seen = false;
      // Types count as the same when their format names are equal, whatever their codes: VAR_DATE
      // 0 and 1 become one entry, VAR_TIME 0 and 1 stay two. Types without a row all share OTHER's
      // name and give one entry.
      for (const SlotType& o : out) seen = seen || slot_format(o.type, o.variant).name == f.name;
      if (!seen) out.push_back(t);
    }
  }
  return out;
}

}  // namespace web

// Loading with the reader's notes collected, and the listing of the result.
#include "pack_build/check_pack.h"

#include <algorithm>

#include "config/log.h"
#include "langpack/var_types.h"

namespace {

// depends_on is a slot index counted from 0, so a negative value marks an item that is played
// whatever the slots hold.
bool is_alternative(const PromptItem& item) { return item.depends_on >= 0; }

}  // namespace

// With rules_text set the load works on the texts in memory, and contents_text must then be set as
// well, because it is dereferenced untested. Without it only the paths are handed on.
CheckResult check_load(const CheckOptions& options) {
  CheckResult result;
  {
    // The notes say everything; the load's own log takes no line.
    Log quiet;
    quiet.level = -1;
    result.loaded =
        options.rules_text != nullptr
            ? tts_load_language_text(quiet, result.languages, options.rules_path,
                                     *options.rules_text, options.contents_path,
                                     *options.contents_text, options.id, options.mode,
                                     options.form, &result.notes)
            : tts_load_language(quiet, result.languages, options.rules_path,
                                options.contents_path, options.id, options.mode, options.form,
                                &result.notes);
  }
  return result;
}

// The lists are taken before the table is cleared, since afterwards the result has no rules left
// to give. When the load fails both lists stay as the caller passed them; the returned result
// still carries the loaded flag and the notes.
CheckResult check_load_lists(const CheckOptions& options, RuleList* rules,
                             ContentsList* contents) {
  CheckResult result = check_load(options);
  if (result.loaded) {
    *rules = tts_get_rules(result.languages, options.id);
    *contents = tts_get_contents(result.languages, options.id);
  }
  tts_clear_languages(result.languages);
  return result;
}

// A load that succeeded still counts as rejected when it left even one note.
bool check_rejected(const CheckResult& result) { return !result.loaded || !result.notes.empty(); }

void check_print_notes(const CheckResult& result, FILE* out) {
  for (const PackNote& n : result.notes) {
    // A note without a positive line number concerns no single line, so only its file is printed.
    if (n.line > 0) {
      std::fprintf(out, "%s:%d: %s\n", n.file.c_str(), n.line, n.message.c_str());
    } else {
      std::fprintf(out, "%s: %s\n", n.file.c_str(), n.message.c_str());
    }
  }
}

// Type 4 with variant 1 gives "<VAR_DATE|1>", and type 101 gives "<VAR_NUMBER_ES_F>", as codes
// from there on take no variant. A code without a name still shows: type 11, variant 0 gives
// "<type 11|0>".
std::string check_format_slot(const VariableSlot& slot) {
  std::string name(tts_var_type_name(slot.type));
  if (name.empty()) name = "type " + std::to_string(slot.type);
  if (slot.type >= VAR_NUMBER_ES_F) return "<" + name + ">";
  return "<" + name + "|" + std::to_string(slot.variant) + ">";
}

// A plain item "a" followed by alternatives 1 "b" and 2 "c" on slot 0 reads "a {b | c : #1}".
std::string check_format_items(const Rule& rule) {
  std::string out;
  const std::vector<PromptItem>& items = rule.prompts;
  for (size_t i = 0; i < items.size();) {
    if (!out.empty()) out += ' ';
    if (!is_alternative(items[i])) {
      out += items[i].text;
      ++i;
      continue;
    }
    // A group: its items follow one another on one slot, numbered 1, 2, ... An item whose
    // number is not its place in what is shown (a group cut by a later slot number) shows it.
    const int32_t slot = items[i].depends_on;
    out += '{';
    size_t j = i;
    // The first item is taken untested, so every group moves i forward and items[j - 1] exists in
    // the condition. Numbers 1, 2, 1 on one slot make two groups, because the second 1 does not
    // follow 2.
    do {
      if (j > i) out += " | ";
      // A group that starts at 3 shows "(3)" and then "(4)", since their places are 1 and 2.
      if (items[j].alternative != static_cast<int32_t>(j - i) + 1) {
        out += "(" + std::to_string(items[j].alternative) + ")";
      }
      out += items[j].text;
      ++j;
    } while (j < items.size() && is_alternative(items[j]) && items[j].depends_on == slot &&
             items[j].alternative == items[j - 1].alternative + 1);
    out += " : #" + std::to_string(slot + 1) + '}';
    i = j;
  }
  return out;
}

void check_print_rules(const LanguageTable& languages, int32_t id, bool with_contents,
                       FILE* out) {
  const RuleList& rules = tts_get_rules(languages, id);
  const int32_t default_rule_index = languages.default_rule_index;
  size_t sections = 0;
  // The walk ends at the first null entry. The count only feeds the remark in the heading.
  for (size_t i = 0; const Language* l = tts_language_at(languages, i); ++i) {
    sections += l->id == id;
  }
  std::fprintf(out, "language %d: %zu rule%s in selection order", id, rules.size(),
               rules.size() == 1 ? "" : "s");
  if (sections > 1) std::fprintf(out, " (first of %zu sections; the others are never used)", sections);
  std::fprintf(out, "\n");
  // The widest name sets the column, so that the slots of all rules start at the same place.
  size_t name_width = 0;
  for (const Rule& r : rules) name_width = std::max(name_width, r.name.size());
  for (size_t i = 0; i < rules.size(); ++i) {
    const Rule& r = rules[i];
    std::string slots;
    for (const VariableSlot& s : r.slots) slots += ' ' + check_format_slot(s);
    // Positions are printed from 1 but compared from 0: default index 2 marks the row numbered 3,
    // matching the DEFAULT line below.
    std::fprintf(out, "%5zu  %-*s%s%s\n", i + 1, static_cast<int>(name_width), r.name.c_str(),
                 slots.c_str(), static_cast<int32_t>(i) == default_rule_index ? "   [DEFAULT]" : "");
    std::fprintf(out, "       : %s\n", check_format_items(r).c_str());
  }
  if (default_rule_index < 0) std::fprintf(out, "DEFAULT: none (unmatched messages are not spoken)\n");
  else std::fprintf(out, "DEFAULT: rule %d\n", default_rule_index + 1);
  if (with_contents) {
    const size_t n = tts_get_contents(languages, id).size();
    std::fprintf(out, "contents: %zu entr%s\n", n, n == 1 ? "y" : "ies");
  }
}

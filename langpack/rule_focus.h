// The rules that a run for one message can select. Selection takes the first rule, in list
// order, whose name occurs in the engine's form of the message, and falls back to the rule
// named "DEFAULT"; a rule whose name can never occur there is never looked at beyond its
// name. The reader given a focus still judges every line (every message is logged as without
// one) but builds and places only the rules the focus keeps: placement puts a new rule
// before the first rule whose name occurs inside its own, and every name inside a kept name
// is kept too, so the kept rules stand in the same order as in the whole list.
// A quiet focus also passes over the lines whose only product is log text: lines before the
// first section header, and lines whose name, were they accepted, the focus could not keep
// (once the section has its stand-in). It loads the same lists and logs fewer lines.
// A focus on the contents too keeps, of a mode-1 load's contents, only the entries named by a
// prompt item of the rules it keeps (and a section's first entry, so that a base section finds
// the same list empty or not): every lookup the engine makes for the message, by a kept rule's
// recording, finds what the whole contents give; any other lookup may find nothing.
#pragma once

#include <string>
#include <string_view>

#include "langpack/language_table.h"

class RuleFocus {
 public:
  // The message as the caller gave it (before trimming and quoted-part encoding).
  explicit RuleFocus(std::string_view message, bool quiet = false, bool contents = false)
      : message_(message),
        quoted_(message.find('"') != std::string_view::npos),
        quiet_(quiet),
        contents_(contents) {}

  // False only for a name that cannot occur in the engine's form of the message, nor be the
  // fallback rule's.
  bool can_select(std::string_view name) const {
    // Most names of a large pack are longer than a message without quotes, whose engine form is
    // no longer than itself: those are turned down here, without a search.
    if (!quoted_ && name.size() > message_.size() && name.size() != LANG_DEFAULT_RULE.size()) {
      return false;
    }
    return can_occur(name);
  }

  bool quiet() const { return quiet_; }
  bool contents() const { return contents_; }
  // True for a rule line that, accepted or not, gives no rule the focus keeps: the name the
  // grammar would take (the first word before the first ":" that is not a tag) is missing or
  // cannot be selected. The line itself is not judged.
  bool passes_over(std::string_view line) const;

 private:
  bool can_occur(std::string_view name) const;

  std::string message_;
  bool quoted_;  // the message holds a quote, so its engine form may hold placeholders
  bool quiet_;
  bool contents_;
};

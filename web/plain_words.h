// The engine's and the loader's log lines in plain words for the visitor.
#pragma once

#include <functional>
#include <string>

#include "explain/explain.h"
#include "web/texts.h"

namespace web {

// The formats a rule's slots take in words ("" when unknown), for a refusal to name them.
using RuleFormats = std::function<std::string(const std::string& rule)>;

// A sentence for one logged message (without its date, time and level word); a message of no
// known kind is given back as it is. A word a rule does not take is followed by the formats
// that rule expects.
std::string plain_words(Lang lang, const std::string& message, const RuleFormats& formats = {});
// The same for a line of an explanation: one known as a value is told by its text's name and
// its own values; one read from a run's console by its words.
std::string plain_words(Lang lang, const LoggedLine& line, const RuleFormats& formats = {});

}  // namespace web

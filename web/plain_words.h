// The engine's and the loader's log lines in plain words for the visitor.
#pragma once

#include <string>

namespace web {

// A sentence for one logged message (without its date, time and level word); a message of no
// known kind is given back as it is.
std::string plain_words(const std::string& message);

}  // namespace web

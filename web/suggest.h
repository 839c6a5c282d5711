// Keywords as people type them: "saldo 1250.50" or "DURACIÓN 1:21" select no rule (the engine
// takes keywords as written, in capitals without accents); the console offers the keyword
// the visitor most likely meant, with the message that uses it.
#pragma once

#include <string>
#include <vector>

#include "langpack/language_table.h"

namespace web {

struct Suggestion {
  std::string keyword;  // "SALDO"
  std::string message;  // the message with that word replaced: "SALDO 1250.50"
};

// For a message no rule took: each word that is a rule's name once its letters are capitals
// without accents, or one letter off a name of four letters or more; at most one suggestion
// per rule, in message order. DEFAULT, and a keyword already written as such, are never
// suggested.
std::vector<Suggestion> keyword_suggestions(const std::string& message, const RuleList& rules);

// The word in capitals with the accents and tildes of Spanish letters taken off.
std::string fold_keyword(const std::string& word);

}  // namespace web

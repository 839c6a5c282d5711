// Keywords as people type them, against a small list of rules.
#include "web/suggest.h"

#include <gtest/gtest.h>

namespace web {
namespace {

TEST(Suggest, KeywordsAsTyped) {
  RuleList rules;
  for (const char* name : {"SALDO", "DURACION", "NIP", "MENSAJES", "DEFAULT"}) {
    Rule r;
    r.name = name;
    rules.push_back(r);
  }
  struct Case {
    const char* message;
    const char* suggested;  // "" for none
  } cases[] = {
      {"saldo 1250.50", "SALDO 1250.50"},
      {"DURACIÓN 1:21", "DURACION 1:21"},
      {"duración 1:21", "DURACION 1:21"},
      {"Saldos 5", "SALDO 5"},       // one letter off
      {"SALDP 5", "SALDO 5"},
      {"su saldo 5", "su SALDO 5"},  // wherever the word is
      {"nip 12", "NIP 12"},
      {"nop 12", ""},                // short names only when exact
      {"default", ""},
      {"hola 12", ""},
      {"SALDO 1,250.50", ""},        // the keyword is right; its value is not
  };
  for (const Case& c : cases) {
    const std::vector<Suggestion> s = keyword_suggestions(c.message, rules);
    EXPECT_EQ(s.empty() ? "" : s[0].message, std::string(c.suggested)) << c.message;
  }
  EXPECT_EQ(keyword_suggestions("saldo SALDO", rules).size(), 1u);
  EXPECT_EQ(fold_keyword("ñandú"), "NANDU");
}

}  // namespace
}  // namespace web

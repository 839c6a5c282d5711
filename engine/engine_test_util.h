// Test support for the engine: a fixture with a log that captures its lines and a language
// table of its own, and builders for small in-memory rule sets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/log.h"
#include "langpack/language_table.h"
#include "langpack/var_types.h"

constexpr int32_t TEST_LANGUAGE = 7;

inline VariableSlot slot(int32_t type, int32_t variant = 0) { return VariableSlot{type, variant}; }
inline PromptItem rec(const std::string& name) { return PromptItem{name, -1, 0}; }
inline PromptItem alt(const std::string& name, int32_t depends_on, int32_t alternative) {
  return PromptItem{name, depends_on, alternative};
}
inline PromptItem ref(int n) { return PromptItem{"#" + std::to_string(n), -1, 0}; }
inline Rule rule(const std::string& name, std::vector<VariableSlot> slots = {},
                 std::vector<PromptItem> prompts = {}) {
  return Rule{name, std::move(slots), std::move(prompts)};
}

// One level word and message of a captured log line.
struct LogLine {
  std::string level;  // "ERR", "WARN", "INFO" or "VERB"
  std::string text;
  bool operator==(const LogLine&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const LogLine& l) {
  return os << "[" << l.level << "] " << l.text;
}
inline LogLine err(const std::string& text) { return {"ERR", text}; }
inline LogLine warn(const std::string& text) { return {"WARN", text}; }

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.level = TTS_LL_VERB;
    log.copy = &log_;
  }

  // Installs the rules (in selection order) for TEST_LANGUAGE and points the table's
  // default_rule_index at the rule named DEFAULT, as the reader would.
  void load(std::vector<Rule> rules, ContentsList contents = {}) {
    languages.default_rule_index = -1;
    for (size_t i = 0; i < rules.size(); ++i) {
      if (rules[i].name == "DEFAULT") languages.default_rule_index = static_cast<int32_t>(i);
    }
    Language l;
    l.id = TEST_LANGUAGE;
    l.rules = std::move(rules);
    l.contents = std::move(contents);
    tts_append_language(languages, std::move(l));
  }

  // The captured lines, without their date and time; the capture is emptied.
  std::vector<LogLine> take_log() {
    std::vector<LogLine> lines;
    size_t pos = 0;
    while (pos < log_.size()) {
      size_t end = log_.find('\n', pos);
      if (end == std::string::npos) end = log_.size();
      std::string line = log_.substr(pos, end - pos);
      pos = end + 1;
      size_t open = line.find('[');
      size_t close = line.find("] ", open);
      if (open == std::string::npos || close == std::string::npos) {
        lines.push_back({"?", line});
        continue;
      }
      std::string level = line.substr(open + 1, close - open - 1);
      while (!level.empty() && level.back() == ' ') level.pop_back();
      lines.push_back({level, line.substr(close + 2)});
    }
    log_.clear();
    return lines;
  }

  // The log the code under test is handed: every level, collected in log_.
  Log log;
  LanguageTable languages;
  std::string log_;
};

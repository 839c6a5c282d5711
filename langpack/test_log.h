// Test helper for the language-pack tests: while it lives, the log handed to the code under test
// takes every level and collects the messages, without their date and level prefix.
#pragma once

#include <string>
#include <vector>

#include "config/log.h"

class LogLines {
 public:
  explicit LogLines(Log& log) : log_(log), saved_level_(log.level), saved_copy_(log.copy) {
    log.level = TTS_LL_VERB;
    log.copy = &text_;
  }
  ~LogLines() {
    log_.copy = saved_copy_;
    log_.level = saved_level_;
  }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  // The messages so far, in order; "[ERR ] " and the like dropped along with the stamp.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text_.size()) {
      size_t end = text_.find('\n', pos);
      if (end == std::string::npos) end = text_.size();
      std::string line = text_.substr(pos, end - pos);
      const size_t cut = line.find("] ");
      out.push_back(cut == std::string::npos ? line : line.substr(cut + 2));
      pos = end + 1;
    }
    return out;
  }
  void clear() { text_.clear(); }

 private:
  Log& log_;
  int32_t saved_level_;
  std::string* saved_copy_;
  std::string text_;
};

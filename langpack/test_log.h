// Test helper for the language-pack tests: collects the messages logged meanwhile (all levels),
// without their date and level prefix.
#pragma once

#include <string>
#include <vector>

#include "config/log.h"
#include "config/settings.h"

class LogLines {
 public:
  LogLines() : saved_level_(g_settings.log_level) {
    g_settings.log_level = TTS_LL_VERB;
    tts_log_copy(&text_);
  }
  ~LogLines() {
    tts_log_copy(nullptr);
    g_settings.log_level = saved_level_;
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
  int saved_level_;
  std::string text_;
};

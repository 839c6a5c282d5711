// One translation: the normalised message, the selected rule, the words that filled its
// slots, the quoted parts and the prompt list being built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/log.h"
#include "config/status.h"
#include "engine/language.h"
#include "engine/prompt_list.h"
#include "langpack/language_table.h"
#include "platform/platform.h"

struct MatchedWord {
  std::string text;
  int32_t type = 0;
  int32_t variant = 0;
};

class Request {
 public:
  // Stores the fields and normalises the message with clear_string; the language is the
  // default one until the caller sets the pack's. The translation reads the rules and contents
  // of languages; its failures go to *statuses, in the order they happen, or to log when
  // statuses is null. All three must outlive the request.
  Request(Log& log, const LanguageTable& languages, const std::string& message,
          int32_t language_id, int32_t mode, const std::string& language_system_name,
          Statuses* statuses = nullptr);

  // Fills *out with the prompt names of the message; empty when it cannot be translated
  // (the reason has been reported).
  void translate(PromptList* out);

  Log* log;
  Statuses* statuses;
  const LanguageTable* languages;
  int32_t mode;
  std::string message;
  PromptList prompt_list;
  int32_t language_id;
  std::string language_system_name;
  // The pack's language, whose verbalisers and word classes the translation uses.
  const LanguageModule* language;
  // The pack's prompt vocabulary in the language's numbering, handed to every verbaliser; the
  // base one (0) unless the pack declares another.
  int32_t vocabulary = 0;
  // The clock dates are reckoned from ("today", "tomorrow", the current year).
  PlatClock clock = plat_now;
  int32_t rule_index = 0;
  std::vector<MatchedWord> words;
  // The words no slot took (each logged as skipped), in message order.
  std::vector<std::string> skipped_words;
  std::vector<std::string> literals;
};


// The Request: construction with the normalised message, and the one-call convenience entry.
#include "engine/request.h"

#include "engine/language_registry.h"
#include "engine/normalise.h"

Request::Request(Log& log_in, const std::string& message_in, int32_t language_id_in,
                 int32_t mode_in, const std::string& language_system_name_in,
                 Statuses* statuses_in)
    : log(&log_in),
      statuses(statuses_in),
      mode(mode_in),
      language_id(language_id_in),
      language_system_name(language_system_name_in),
      language(&tts_default_language()),
      rule_index(0) {
  message = clear_string(log_in, message_in, statuses);
}

PromptList tts_translate(Log& log, const std::string& message, int32_t language_id, int32_t mode,
                         const std::string& language_system_name, int32_t vocabulary) {
  Request request(log, message, language_id, mode, language_system_name);
  request.vocabulary = vocabulary;
  PromptList list;
  request.translate(&list);
  return list;
}

// The Request: construction with the normalised message.
#include "engine/request.h"

#include "engine/language_registry.h"
#include "engine/normalise.h"

// Stores the arguments, keeping only pointers to the log, language table and statuses, and starts
// with the default language and rule index 0.
Request::Request(Log& log_in, const LanguageTable& languages_in, const std::string& message_in,
                 int32_t language_id_in, int32_t mode_in,
                 const std::string& language_system_name_in, Statuses* statuses_in)
    : log(&log_in),
      statuses(statuses_in),
      languages(&languages_in),
      mode(mode_in),
      language_id(language_id_in),
      language_system_name(language_system_name_in),
      language(&tts_default_language()),
      rule_index(0) {
  // An overlong input is reported here and leaves message empty; construction still completes.
  message = clear_string(log_in, message_in, statuses);
}


/*
 * Runs one message through a Request that lives only for this call; the vocabulary is set before
 * translating, and only the prompt list survives.
 */
#include "engine/testing/translate_testing.h"

#include "engine/request.h"

PromptList tts_translate(Log& log, const LanguageTable& languages, const std::string& message,
                         int32_t language_id, int32_t mode,
                         const std::string& language_system_name, int32_t vocabulary) {
  Request request(log, languages, message, language_id, mode, language_system_name);
  request.vocabulary = vocabulary;
  PromptList list;
  request.translate(&list);
  return list;
}

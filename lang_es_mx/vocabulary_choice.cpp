// Names of the prompt vocabularies; see vocabulary_choice.h.
#include "lang_es_mx/vocabulary_choice.h"

// Matches a configured name exactly, with empty text meaning the base vocabulary; a refused name
// still sets the base one.
bool tts_vocabulary_from_name(std::string_view name, Vocabulary* vocabulary) {
  if (name.empty()) {
    *vocabulary = Vocabulary::BASE;
    return true;
  }
  if (name == ES_MX_2_VOCABULARY_NAME) {
    *vocabulary = Vocabulary::ES_MX_2;
    return true;
  }
  *vocabulary = Vocabulary::BASE;
  return false;
}

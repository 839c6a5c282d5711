// The pack's vocabulary key; see pack_vocabulary.h.
#include "pack_build/pack_vocabulary.h"

#include <vector>

#include "lang_es_mx/vocabulary.h"

// The three functions carry a pack's vocabulary from the key's text to a Vocabulary, back to the
// line of a built pack.cfg, and on to a printed list of added prompts. An empty value is refused
// before the name lookup.
bool pack_read_vocabulary(const std::string& value, Vocabulary* vocabulary) {
  return !value.empty() && tts_vocabulary_from_name(value, vocabulary);
}

std::string pack_vocabulary_config_line(Vocabulary vocabulary) {
  if (vocabulary == Vocabulary::BASE) return "";
  return std::string(VOCABULARY_CONFIG_KEY) + "=" + std::string(ES_MX_2_VOCABULARY_NAME) + "\n";
}

void pack_print_extra_prompts(Vocabulary vocabulary, FILE* out, const LanguageModule& language) {
  const int32_t v = static_cast<int32_t>(vocabulary);
  const std::vector<std::string> extra = language.extra_prompts(v);
  if (extra.empty()) return;
  const std::string_view name = language.vocabulary_name(v);
  // A string_view need not end in a zero byte, so the length is passed with it.
  std::fprintf(out, "vocabulary %.*s adds %zu prompts to the base ones:\n",
               static_cast<int>(name.size()), name.data(), extra.size());
  for (const std::string& name : extra) std::fprintf(out, "  %s\n", name.c_str());
}

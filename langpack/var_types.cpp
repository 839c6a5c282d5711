// Recognising variable tags. The search is by substring in a fixed order, so the order of the
// table below decides which type a token holding several tag texts gets.
#include "langpack/var_types.h"

#include <iterator>

#include "platform/text.h"

namespace {

struct TagCode {
  std::string_view text;
  int32_t code;
};

// Tags of codes 2..10 are prefixes: anything may follow them before "|variant>".
constexpr TagCode PREFIX_TAGS_BEFORE_ES[] = {
    {"<VAR_DATE", VAR_DATE}, {"<VAR_TIME", VAR_TIME},         {"<VAR_WORD", VAR_WORD},
    {"<VAR_WAV", VAR_WAV},   {"<VAR_ANNOUNCE", VAR_ANNOUNCE},
};
constexpr TagCode PREFIX_TAGS_AFTER_ES[] = {
    {"<VAR_FLOAT", VAR_FLOAT},
    {"<VAR_MONEY", VAR_MONEY},
    {"<VAR_DIGITS", VAR_DIGITS},
    {"<VAR_SPELL", VAR_SPELL},
};
// The Spanish number tags are matched only as written, closing ">" included.
constexpr TagCode ES_TAGS[] = {
    {"<VAR_NUMBER_ES_F>", VAR_NUMBER_ES_F},   {"<VAR_NUMBER_ES_M>", VAR_NUMBER_ES_M},
    {"<VAR_NUMBER_ES_T>", VAR_NUMBER_ES_T},   {"<VAR_NUMERAL_ES_F>", VAR_NUMERAL_ES_F},
    {"<VAR_NUMERAL_ES_M>", VAR_NUMERAL_ES_M},
};

// The variant text comes from a fixed work buffer in the format's history: at most this many
// characters between "|" and ">" are read.
constexpr size_t VARIANT_TEXT_LIMIT = 99;

int32_t read_variant(std::string_view token, size_t tag_start) {
  const size_t bar = token.find('|', tag_start);
  if (bar == std::string_view::npos) return 0;
  const size_t close = token.find('>', bar + 1);
  if (close == std::string_view::npos) return 0;
  std::string_view text = token.substr(bar + 1, close - bar - 1);
  if (text.size() > VARIANT_TEXT_LIMIT) text = text.substr(0, VARIANT_TEXT_LIMIT);
  return text_to_int(text);
}

bool find_prefix_tag(const TagCode* tags, size_t count, std::string_view token, int32_t* code,
                     int32_t* variant) {
  for (size_t i = 0; i < count; ++i) {
    const size_t at = token.find(tags[i].text);
    if (at != std::string_view::npos) {
      *code = tags[i].code;
      *variant = read_variant(token, at);
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t tts_get_es_var_type(std::string_view token) {
  for (const TagCode& tag : ES_TAGS) {
    if (token.find(tag.text) != std::string_view::npos) return tag.code;
  }
  return VAR_UNDEFINED;
}

int32_t tts_get_var_type(std::string_view token, int32_t* variant) {
  *variant = 0;
  int32_t code = VAR_UNDEFINED;
  if (find_prefix_tag(PREFIX_TAGS_BEFORE_ES, std::size(PREFIX_TAGS_BEFORE_ES), token, &code,
                      variant)) {
    return code;
  }
  code = tts_get_es_var_type(token);
  if (code != VAR_UNDEFINED) return code;
  if (find_prefix_tag(PREFIX_TAGS_AFTER_ES, std::size(PREFIX_TAGS_AFTER_ES), token, &code,
                      variant)) {
    return code;
  }
  return VAR_UNDEFINED;
}

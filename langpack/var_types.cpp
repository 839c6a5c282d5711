// Recognising variable tags. The search is by substring in a fixed order, so the order of the
// table below decides which type a token holding several tag texts gets.
#include "langpack/var_types.h"

#include <iterator>

#include "platform/text.h"

namespace {

// Every tag text, in the order of the search: the first text found anywhere in the token
// decides. Tags of codes 2..10 are prefixes (anything may follow them before "|variant>"); the
// Spanish number tags count only as written, closing ">" included, and take no variant.
struct Tag {
  std::string_view text;
  int32_t code;
  bool spanish;
};
constexpr Tag SEARCH_ORDER[] = {
    {"<VAR_DATE", VAR_DATE, false},
    {"<VAR_TIME", VAR_TIME, false},
    {"<VAR_WORD", VAR_WORD, false},
    {"<VAR_WAV", VAR_WAV, false},
    {"<VAR_ANNOUNCE", VAR_ANNOUNCE, false},
    {"<VAR_NUMBER_ES_F>", VAR_NUMBER_ES_F, true},
    {"<VAR_NUMBER_ES_M>", VAR_NUMBER_ES_M, true},
    {"<VAR_NUMBER_ES_T>", VAR_NUMBER_ES_T, true},
    {"<VAR_NUMERAL_ES_F>", VAR_NUMERAL_ES_F, true},
    {"<VAR_NUMERAL_ES_M>", VAR_NUMERAL_ES_M, true},
    {"<VAR_FLOAT", VAR_FLOAT, false},
    {"<VAR_MONEY", VAR_MONEY, false},
    {"<VAR_DIGITS", VAR_DIGITS, false},
    {"<VAR_SPELL", VAR_SPELL, false},
};
constexpr size_t TAG_COUNT = std::size(SEARCH_ORDER);
// What every tag text begins with: the token is searched once for it, and each place found is
// compared with every tag text, rather than searching the token once per tag text.
constexpr std::string_view TAG_START = "<VAR_";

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

struct TagCode {
  std::string_view text;
  int32_t code;
};
constexpr TagCode TYPE_NAMES[] = {
    {"VAR_UNDEFINED", VAR_UNDEFINED},     {"VAR_INTEGER", VAR_INTEGER},
    {"VAR_DIGITS", VAR_DIGITS},           {"VAR_WORD", VAR_WORD},
    {"VAR_DATE", VAR_DATE},               {"VAR_TIME", VAR_TIME},
    {"VAR_WAV", VAR_WAV},                 {"VAR_ANNOUNCE", VAR_ANNOUNCE},
    {"VAR_SPELL", VAR_SPELL},             {"VAR_FLOAT", VAR_FLOAT},
    {"VAR_MONEY", VAR_MONEY},             {"VAR_NUMBER_ES_F", VAR_NUMBER_ES_F},
    {"VAR_NUMBER_ES_M", VAR_NUMBER_ES_M}, {"VAR_NUMBER_ES_T", VAR_NUMBER_ES_T},
    {"VAR_NUMERAL_ES_F", VAR_NUMERAL_ES_F}, {"VAR_NUMERAL_ES_M", VAR_NUMERAL_ES_M},
};

}  // namespace

std::string_view tts_var_type_name(int32_t code) {
  for (const TagCode& t : TYPE_NAMES) {
    if (t.code == code) return t.text;
  }
  return {};
}

int32_t tts_get_es_var_type(std::string_view token) {
  for (const Tag& tag : SEARCH_ORDER) {
    if (tag.spanish && token.find(tag.text) != std::string_view::npos) return tag.code;
  }
  return VAR_UNDEFINED;
}

int32_t tts_get_var_type(std::string_view token, int32_t* variant) {
  *variant = 0;
  size_t first[TAG_COUNT];
  for (size_t& f : first) f = std::string_view::npos;
  for (size_t at = token.find(TAG_START); at != std::string_view::npos;
       at = token.find(TAG_START, at + 1)) {
    const std::string_view rest = token.substr(at);
    for (size_t k = 0; k < TAG_COUNT; ++k) {
      if (first[k] == std::string_view::npos && rest.starts_with(SEARCH_ORDER[k].text)) first[k] = at;
    }
  }
  for (size_t k = 0; k < TAG_COUNT; ++k) {
    if (first[k] == std::string_view::npos) continue;
    if (!SEARCH_ORDER[k].spanish) *variant = read_variant(token, first[k]);
    return SEARCH_ORDER[k].code;
  }
  return VAR_UNDEFINED;
}

// Recognising variable tags. The search is by substring in a fixed order, so the order of the
// table below decides which type a token holding several tag texts gets.
#include "langpack/var_types.h"

#include <iterator>

#include "langpack/leading_number.h"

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
// compared with the tag texts, rather than searching the token once per tag text.
constexpr std::string_view TAG_START = "<VAR_";
// The search relies on both: every text begins with TAG_START and goes on after it, and no
// text begins with another.
constexpr bool tag_texts_fit_the_search() {
  for (const Tag& tag : SEARCH_ORDER) {
    if (!tag.text.starts_with(TAG_START) || tag.text.size() <= TAG_START.size()) return false;
    for (const Tag& other : SEARCH_ORDER) {
      if (&other != &tag && other.text.starts_with(tag.text)) return false;
    }
  }
  return true;
}
static_assert(tag_texts_fit_the_search());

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
  return leading_number(text);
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
  // The earliest tag in the search order found anywhere wins, read from its first place. No tag
  // text is a prefix of another, so at most one matches at a place, and the byte after
  // TAG_START turns away most of the others without a comparison.
  size_t best = TAG_COUNT;
  size_t best_at = std::string_view::npos;
  for (size_t at = token.find(TAG_START); at != std::string_view::npos && best > 0;
       at = token.find(TAG_START, at + 1)) {
    const std::string_view rest = token.substr(at);
    if (rest.size() <= TAG_START.size()) break;
    const char next = rest[TAG_START.size()];
    for (size_t k = 0; k < best; ++k) {
      const std::string_view text = SEARCH_ORDER[k].text;
      if (text[TAG_START.size()] == next && rest.starts_with(text)) {
        best = k;
        best_at = at;
        break;
      }
    }
  }
  if (best == TAG_COUNT) return VAR_UNDEFINED;
  if (!SEARCH_ORDER[best].spanish) *variant = read_variant(token, best_at);
  return SEARCH_ORDER[best].code;
}

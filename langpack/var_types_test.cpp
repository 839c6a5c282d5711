// Tag recognition, row by row: the search order, the variant reading and the exact-match
// Spanish number tags.
#include "langpack/var_types.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TagCase {
  const char* token;
  int32_t code;
  int32_t variant;
};

constexpr TagCase TAG_CASES[] = {
    // The plain tags.
    {"<VAR_DATE|1>", VAR_DATE, 1},
    {"<VAR_TIME|0>", VAR_TIME, 0},
    {"<VAR_TIME>", VAR_TIME, 0},
    {"<VAR_WORD|0>", VAR_WORD, 0},
    {"<VAR_WAV|3>", VAR_WAV, 3},
    {"<VAR_ANNOUNCE|0>", VAR_ANNOUNCE, 0},
    {"<VAR_FLOAT|2>", VAR_FLOAT, 2},
    {"<VAR_MONEY|1>", VAR_MONEY, 1},
    {"<VAR_DIGITS|0>", VAR_DIGITS, 0},
    {"<VAR_SPELL|4>", VAR_SPELL, 4},
    // Variant reading: the leading number only, a sign, white space, no number.
    {"<VAR_DIGITS|12abc>", VAR_DIGITS, 12},
    {"<VAR_FLOAT|x>", VAR_FLOAT, 0},
    {"<VAR_MONEY|-1>", VAR_MONEY, -1},
    {"<VAR_DATE| +7>", VAR_DATE, 7},
    {"<VAR_DATE||5>", VAR_DATE, 0},
    {"<VAR_SPELL|2", VAR_SPELL, 0},        // no ">" after the "|"
    {"<VAR_SPELL>|2", VAR_SPELL, 0},       // ">" only before the "|"
    {"<VAR_DATE|99999999999>", VAR_DATE, 2147483647},
    // Any text may follow a prefix tag; the tag may stand anywhere in the token.
    {"<VAR_DATEX|3>", VAR_DATE, 3},
    {"abc<VAR_TIME|2>", VAR_TIME, 2},
    {"<VAR_WAVE|1>", VAR_WAV, 1},
    // Spanish number tags: only as written, never a variant.
    {"<VAR_NUMBER_ES_F>", VAR_NUMBER_ES_F, 0},
    {"<VAR_NUMBER_ES_M>", VAR_NUMBER_ES_M, 0},
    {"<VAR_NUMBER_ES_T>", VAR_NUMBER_ES_T, 0},
    {"<VAR_NUMERAL_ES_F>", VAR_NUMERAL_ES_F, 0},
    {"<VAR_NUMERAL_ES_M>", VAR_NUMERAL_ES_M, 0},
    {"<VAR_NUMBER_ES_M|2>", VAR_UNDEFINED, 0},
    {"<VAR_NUMBER_ES_M", VAR_UNDEFINED, 0},
    // Unknown or wrongly written tags.
    {"<var_date|1>", VAR_UNDEFINED, 0},
    {"<VAR_NUMBER|1>", VAR_UNDEFINED, 0},
    {"<VAR_INTEGER|1>", VAR_UNDEFINED, 0},
    {"", VAR_UNDEFINED, 0},
    // Several tag texts: the search order decides, and the "|" is looked for from the tag
    // that won.
    {"<VAR_MONEY|1><VAR_DATE|2>", VAR_DATE, 2},
    {"<VAR_DATE|2><VAR_MONEY|1>", VAR_DATE, 2},
    {"<VAR_SPELL|1><VAR_TIME|3>", VAR_TIME, 3},
    {"<VAR_DIGITS|1><VAR_NUMBER_ES_T>", VAR_NUMBER_ES_T, 0},
    {"<VAR_NUMBER_ES_T><VAR_ANNOUNCE|4>", VAR_ANNOUNCE, 4},
    {"<VAR_WORD><VAR_DATE|6>", VAR_DATE, 6},
};

TEST(VarTypes, TagTable) {
  for (const TagCase& c : TAG_CASES) {
    int32_t variant = 12345;
    EXPECT_EQ(tts_get_var_type(c.token, &variant), c.code) << c.token;
    EXPECT_EQ(variant, c.variant) << c.token;
  }
}

TEST(VarTypes, VariantTextIsReadFromItsFirst99Characters) {
  // 99 characters are read: a number that starts after them is not seen.
  const std::string spaces98(98, ' ');
  int32_t variant = -1;
  EXPECT_EQ(tts_get_var_type("<VAR_DATE|" + spaces98 + "7>", &variant), VAR_DATE);
  EXPECT_EQ(variant, 7);
  EXPECT_EQ(tts_get_var_type("<VAR_DATE|" + spaces98 + " 7>", &variant), VAR_DATE);
  EXPECT_EQ(variant, 0);
  EXPECT_EQ(tts_get_var_type("<VAR_DATE|" + spaces98 + "12>", &variant), VAR_DATE);
  EXPECT_EQ(variant, 1);
}

TEST(VarTypes, SpanishTagsAlone) {
  EXPECT_EQ(tts_get_es_var_type("<VAR_NUMERAL_ES_M>"), VAR_NUMERAL_ES_M);
  EXPECT_EQ(tts_get_es_var_type("x<VAR_NUMBER_ES_F>y"), VAR_NUMBER_ES_F);
  EXPECT_EQ(tts_get_es_var_type("<VAR_DATE|1>"), VAR_UNDEFINED);
  EXPECT_EQ(tts_get_es_var_type("<VAR_NUMBER_ES_X>"), VAR_UNDEFINED);
}

TEST(VarTypes, NamesReadBackAsTheirTags) {
  // Every tagged code's name, written as a tag, is recognised as that code.
  for (int32_t code : {VAR_DIGITS, VAR_WORD, VAR_DATE, VAR_TIME, VAR_WAV, VAR_ANNOUNCE, VAR_SPELL,
                       VAR_FLOAT, VAR_MONEY}) {
    int32_t variant = 0;
    const std::string tag = "<" + std::string(tts_var_type_name(code)) + "|3>";
    EXPECT_EQ(tts_get_var_type(tag, &variant), code) << tag;
    EXPECT_EQ(variant, 3);
  }
  for (int32_t code = VAR_NUMBER_ES_F; code <= VAR_NUMERAL_ES_M; ++code) {
    int32_t variant = 0;
    const std::string tag = "<" + std::string(tts_var_type_name(code)) + ">";
    EXPECT_EQ(tts_get_var_type(tag, &variant), code) << tag;
  }
  EXPECT_EQ(tts_var_type_name(VAR_UNDEFINED), "VAR_UNDEFINED");
  EXPECT_EQ(tts_var_type_name(VAR_INTEGER), "VAR_INTEGER");
  EXPECT_EQ(tts_var_type_name(11), "");
  EXPECT_EQ(tts_var_type_name(106), "");
}

}  // namespace

// The .dat name substitution: the table's shape checked row by row, and tts_dat_name.
#include "audio/dat_name.h"

#include <gtest/gtest.h>

#include <set>

#include "audio/prompt_loader.h"
#include "platform/text.h"

namespace {

constexpr std::string_view PUNCTUATION = "!#$%&'()+,-;=@[]^_`{}";
constexpr std::string_view DIGITS = "0123456789";
constexpr std::string_view LOWER = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool is_letter(char c) { return text_is_letter(static_cast<unsigned char>(c)); }

TEST(DatNameTable, AlphabetIsPunctuationDigitsAndLetters) {
  EXPECT_EQ(PUNCTUATION.size(), 21u);
  std::multiset<char> expected;
  for (std::string_view part : {PUNCTUATION, DIGITS, LOWER, UPPER}) {
    expected.insert(part.begin(), part.end());
  }
  EXPECT_EQ(std::multiset<char>(DAT_NAME_PLAIN.begin(), DAT_NAME_PLAIN.end()), expected);
  EXPECT_EQ(std::multiset<char>(DAT_NAME_CODED.begin(), DAT_NAME_CODED.end()), expected);
  // Nothing a file name may not hold on either system, nor "." and "~".
  for (char bad : std::string_view("/\\:*?\"<>|. ~")) {
    EXPECT_EQ(DAT_NAME_PLAIN.find(bad), std::string_view::npos) << bad;
  }
}

TEST(DatNameTable, EveryRow) {
  for (size_t i = 0; i < DAT_NAME_PLAIN.size(); ++i) {
    const char p = DAT_NAME_PLAIN[i];
    const char c = DAT_NAME_CODED[i];
    SCOPED_TRACE(std::string("row ") + p + " -> " + c);
    EXPECT_EQ(dat_name_char(p), c);
    EXPECT_NE(p, c);
    EXPECT_EQ(is_letter(p), is_letter(c));
    if (is_letter(p)) {
      // Case is kept, and both cases of a letter go to both cases of one letter.
      EXPECT_EQ(text_upper(p) == p, text_upper(c) == c);
      EXPECT_EQ(dat_name_char(text_upper(p)), text_upper(c));
      EXPECT_EQ(dat_name_char(text_lower(p)), text_lower(c));
    }
    EXPECT_EQ(static_cast<char>(DAT_NAME_INVERSE[static_cast<unsigned char>(c)]), p);
  }
}

// Names that differ other than in letter case keep differing where case is ignored.
TEST(DatNameTable, DistinctWithoutLetterCase) {
  for (char a : DAT_NAME_PLAIN) {
    for (char b : DAT_NAME_PLAIN) {
      if (text_lower(a) == text_lower(b)) continue;
      EXPECT_NE(text_lower(dat_name_char(a)), text_lower(dat_name_char(b))) << a << b;
    }
  }
}

TEST(DatNameTable, OtherBytesStay) {
  for (int c = 0; c < 256; ++c) {
    if (DAT_NAME_PLAIN.find(static_cast<char>(c)) != std::string_view::npos) continue;
    EXPECT_EQ(dat_name_char(static_cast<char>(c)), static_cast<char>(c)) << c;
  }
}

TEST(DatName, Names) {
  // Pinned: packs on disk are named with this table; a change would orphan their files.
  EXPECT_EQ(tts_dat_name("p_hola"), "z0nwkt");
  EXPECT_EQ(tts_dat_name("silence300"), "hjkpdfp@##");
  EXPECT_EQ(tts_dat_name("K_blank"), "L0gktdl");
  // Characters outside the alphabet stay where they stand; the rest is still substituted.
  EXPECT_EQ(tts_dat_name("a b.c"), "t g.f");
  EXPECT_EQ(tts_dat_name(""), "");
  EXPECT_EQ(tts_dat_name_decode("z0nwkt"), "p_hola");
}

TEST(DatName, FiftyCharactersRefused) {
  const std::string name49(49, 'x');
  const std::string name50(50, 'x');
  testing::internal::CaptureStdout();
  EXPECT_EQ(tts_dat_name(name49), std::string(49, 'c'));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  EXPECT_EQ(tts_dat_name(name50), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ERROR!! Name [" + name50 + "] length longer than allowed ...\n");
}

}  // namespace

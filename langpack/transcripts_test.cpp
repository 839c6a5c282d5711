/*
 * Checks the transcript reader by rendering its whole result as one string, so that line numbers,
 * names and texts are compared together, in strict reading and in skipping.
 */
#include "langpack/transcripts.h"

#include <gtest/gtest.h>

namespace {

std::string shown(const std::vector<TranscriptLine>& lines) {
  std::string s;
  for (const TranscriptLine& l : lines) {
    s += std::to_string(l.line) + ":[" + std::string(l.name) + "]=[" + std::string(l.text) + "] ";
  }
  return s;
}

TEST(TranscriptLines, NamesAndTextsSkippingBlankAndCommentLines) {
  std::vector<TranscriptLine> lines;
  int bad = 0;
  ASSERT_TRUE(transcript_lines("# comment\n\n \t\r\nM1\tun\r\nM1,000,000\t millón \n"
                               "silence300\t{silence 300}\nlast\tsin fin de línea",
                               &lines, &bad));
  EXPECT_EQ(shown(lines),
            "4:[M1]=[un] 5:[M1,000,000]=[millón] 6:[silence300]=[{silence 300}] "
            "7:[last]=[sin fin de línea] ");
}

TEST(TranscriptLines, BadLinesAreReportedByNumberOrSkipped) {
  const struct {
    const char* line;
    const char* what;
  } cases[] = {
      {"M1 un", "expected NAME<TAB>TEXT"},
      {"\tun", "a prompt name without blanks"},
      {" M1\tun", "a prompt name without blanks"},
      {"p hola\tHola", "a prompt name without blanks"},
      {"p_hola.wav\tHola", "without \".wav\""},
  };
  for (const auto& c : cases) {
    // The bad line stands between two good ones: strict reading keeps only T1, while skipping also
    // reaches M2, which keeps its number 3.
    const std::string text = std::string("T1\tuno\n") + c.line + "\nM2\tdos\n";
    std::vector<TranscriptLine> lines;
    int bad = 0;
    std::string what;
    EXPECT_FALSE(transcript_lines(text, &lines, &bad, &what)) << c.line;
    EXPECT_EQ(bad, 2) << c.line;
    EXPECT_NE(what.find(c.what), std::string::npos) << c.line << ": " << what;
    EXPECT_EQ(shown(lines), "1:[T1]=[uno] ") << c.line;
    // The vector still holds T1 here; without the clearing at the start of the call it would show
    // twice.
    EXPECT_TRUE(transcript_lines(text, &lines, nullptr)) << c.line;
    EXPECT_EQ(shown(lines), "1:[T1]=[uno] 3:[M2]=[dos] ") << c.line;
  }
}

}  // namespace

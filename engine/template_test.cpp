// encode_template, decode_template and strRstr.
#include "engine/template.h"

#include "engine/engine_test_util.h"

namespace {

// EngineTest supplies the log object and the err and take_log helpers, so a test can compare the
// exact lines a call reports.
class TemplateTest : public EngineTest {};

// The blank at the end of both texts is part of the expected log line.
constexpr const char* FORBIDDEN = "ERROR !! <encode_template> Forbidden symbols. ";
constexpr const char* ODD = "ERROR !! <encode_template> Wrong number of apostrophes. ";

// Each row checks the encoded text, the literals in order and the log together, so a refusal must
// report its one line and an accepted text must report none.
TEST_F(TemplateTest, EncodeTable) {
  struct Case {
    std::string input;
    std::optional<std::string> encoded;
    std::vector<std::string> literals;
    const char* error;  // nullptr: no log line
  };
  // Eleven parts take the counter to two digits. Each placeholder is one character longer than the
  // part it replaces: "p0" with its quotes is 4 characters against 5 for <<0>>, so the text grows
  // while the loop runs.
  std::string eleven;
  std::vector<std::string> eleven_literals;
  for (int i = 0; i < 11; ++i) {
    eleven += "\"p" + std::to_string(i) + "\" ";
    eleven_literals.push_back("p" + std::to_string(i));
  }
  // A run of quotes is read in pairs after the opening one. In the row of four, the quote at 0
  // opens, those at 1 and 2 are a pair inside the part and the one at 3 closes, which leaves one
  // quote as the literal. In the row of two there is no pair, so the literal is empty.
  const Case cases[] = {
      {"LLAMADA 12 \"Ana Lu\"", "LLAMADA 12 <<0>>", {"Ana Lu"}, nullptr},
      {"SALDO 5", "SALDO 5", {}, nullptr},
      {"it's", "it's", {}, nullptr},  // apostrophes are not quotes
      {"X \"a\"\"b\" Y", "X <<0>> Y", {"a\"b"}, nullptr},
      {"X \"\" Y", "X <<0>> Y", {""}, nullptr},
      {"\"a\" \"b\"", "<<0>> <<1>>", {"a", "b"}, nullptr},
      {"\"x\"y\"z\"", "<<0>>y<<1>>", {"x", "z"}, nullptr},
      {"ab\"c d\"ef", "ab<<0>>ef", {"c d"}, nullptr},
      {"\"\"\"\"", "<<0>>", {"\""}, nullptr},
      {"\"a\"\"\"", "<<0>>", {"a\""}, nullptr},
      {"\"\"\"\"\"\"", "<<0>>", {"\"\""}, nullptr},
      {eleven, "<<0>> <<1>> <<2>> <<3>> <<4>> <<5>> <<6>> <<7>> <<8>> <<9>> <<10>> ",
       eleven_literals, nullptr},
      {"A << B", std::nullopt, {}, FORBIDDEN},
      {"A >> B", std::nullopt, {}, FORBIDDEN},
      {"A \"<<\" B", std::nullopt, {}, FORBIDDEN},
      {"A <<\"", std::nullopt, {}, FORBIDDEN},  // checked before the count
      {"a \"b\" \"c", std::nullopt, {}, ODD},
      {"\"", std::nullopt, {}, ODD},
      {"A < < > B", "A < < > B", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // The list must start empty for each row: encode_template numbers from 0 on every call but
    // appends to the list, so a number matches its index only then.
    std::vector<std::string> literals;
    EXPECT_EQ(encode_template(log, c.input, &literals), c.encoded);
    // On a refusal the list stays empty, because both checks come before the first literal is
    // stored.
    EXPECT_EQ(literals, c.literals);
    std::vector<LogLine> expected_log;
    if (c.error) expected_log.push_back(err(c.error));
    EXPECT_EQ(take_log(), expected_log);
  }
}

TEST_F(TemplateTest, EncodedTextDecodesBack) {
  std::vector<std::string> literals;
  std::optional<std::string> encoded =
      encode_template(log, "F \"uno dos\" \"\" \"a\"\"b\"", &literals);
  // Stops the test here when encoding fails, as the next line reads the optional's value.
  ASSERT_TRUE(encoded);
  EXPECT_EQ(*encoded, "F <<0>> <<1>> <<2>>");
  EXPECT_EQ(decode_template("<<0>>", literals), "uno dos");
  // An empty literal decodes to an empty text, not to the placeholder word, so an empty quoted
  // part survives the round trip.
  EXPECT_EQ(decode_template("<<1>>", literals), "");
  EXPECT_EQ(decode_template("<<2>>", literals), "a\"b");
}

TEST_F(TemplateTest, DecodeTable) {
  // Two literals make 0 and 1 the valid numbers; the rows with 7 and -1 fall on either side of
  // that range.
  const std::vector<std::string> literals = {"cero", "uno"};
  struct Case {
    std::string word;
    std::string expected;
  };
  const Case cases[] = {
      {"<<0>>", "cero"},
      {"<<1>>", "uno"},
      {"ab<<1>>ef", "uno"},  // text around the placeholder is dropped
      {"plain", "plain"},
      {"<<0", "<<0"},
      {"0>>", "0>>"},
      {">><<0", ">><<0"},    // the first ">>" stands before the "<<"
      {"<<>>", "cero"},      // no digits read as 0
      {"<<<0>>", "cero"},    // "<<" at 0, ">>" at 4: "<0" reads as 0
      {"<<7>>", "<<7>>"},    // names no literal: left as it stands
      {"<<-1>>", "<<-1>>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_template(c.word, literals), c.expected) << c.word;
  }
}

TEST_F(TemplateTest, StrRstrReplacesFirstOccurrence) {
  struct Case {
    std::string buffer, find, replacement, expected;
  };
  const Case cases[] = {
      {"abcabc", "b", "XYZ", "aXYZcabc"},           // grows
      {"hello world!", "world", "x", "hello x!"},   // shrinks
      {"hello", "ll", "LL", "heLLo"},
      {"hello", "zz", "LL", "hello"},               // absent: unchanged
      {"hello", "l", "", "helo"},
      {"\"a b\" c", "\"a b\"", "<<0>>", "<<0>> c"},
  };
  for (const Case& c : cases) {
    // strRstr edits in place, so each row works on a copy. The result must be the address of that
    // copy even when nothing was replaced.
    std::string buffer = c.buffer;
    EXPECT_EQ(strRstr(&buffer, c.find, c.replacement), &buffer);
    EXPECT_EQ(buffer, c.expected) << c.buffer << " / " << c.find;
  }
}

TEST_F(TemplateTest, StrRstrMissingArgument) {
  std::string buffer = "abc";
  testing::internal::CaptureStdout();
  EXPECT_EQ(strRstr(nullptr, "a", "b"), nullptr);
  // A default string_view has a null data pointer and counts as missing, whereas the empty literal
  // "" has data and is a valid replacement that deletes the match.
  EXPECT_EQ(strRstr(&buffer, std::string_view(), "b"), nullptr);
  EXPECT_EQ(strRstr(&buffer, "a", std::string_view()), nullptr);
  std::string out = testing::internal::GetCapturedStdout();
  // The arguments are checked before the search, so a refused call leaves the buffer as it was.
  EXPECT_EQ(buffer, "abc");
  EXPECT_EQ(out,
            "ERROR !! <strRstr> NULL supplyed ...\nERROR !! <strRstr> NULL supplyed ...\n"
            "ERROR !! <strRstr> NULL supplyed ...\n");
  EXPECT_TRUE(take_log().empty());  // standard output only, not the log
}

}  // namespace

// clear_string and the Request constructor.
#include "engine/normalise.h"

#include "engine/engine_test_util.h"
#include "engine/limits.h"
#include "engine/request.h"

namespace {

// Checks clear_string on its own, then through the Request constructor, which must store its
// arguments and apply the same clean-up to the message. Results are compared together with the
// log, since an accepted input must leave no line there.
class NormaliseTest : public EngineTest {};

TEST_F(NormaliseTest, ClearStringTable) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"  a\tb\r\n", "a b"},
      {"a\t\tb", "a  b"},             // runs are not merged
      {"a\t\nb", "a  b"},
      {"a\v\fb", "a  b"},
      {" \t \r\n\v\f", ""},
      {"", ""},
      {"x", "x"},
      {"\xE9hola\xE9", "\xE9hola\xE9"},  // bytes of 128 and above are not white space
      {"\x01 a \x7f", "\x01 a \x7f"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clear_string(log, c.input), c.expected) << "input [" << c.input << "]";
  }
  EXPECT_TRUE(take_log().empty());
}

TEST_F(NormaliseTest, LengthLimit) {
  std::string longest(CLEAR_STRING_LIMIT, 'a');
  EXPECT_EQ(clear_string(log, longest), longest);
  EXPECT_TRUE(take_log().empty());

  // One character over the limit gives an empty text, not a shortened one.
  EXPECT_EQ(clear_string(log, longest + "a"), "");
  EXPECT_EQ(take_log(),
            std::vector<LogLine>{err("ERROR !! <clear_string> String is too long for TTS limited")});
  // The limit counts the input before trimming.
  EXPECT_EQ(clear_string(log, " " + longest), "");
}

TEST_F(NormaliseTest, ConstructorStoresFieldsAndNormalises) {
  // The quotes survive and literals stays empty, because the constructor only normalises; quoted
  // parts are cut out later by encode_template.
  Request r(log, languages, "  LLAMADA\t12 \"Ana Lu\"\r\n", 42, 3, "es-mx");
  EXPECT_EQ(r.message, "LLAMADA 12 \"Ana Lu\"");
  EXPECT_EQ(r.language_id, 42);
  EXPECT_EQ(r.mode, 3);
  EXPECT_EQ(r.language_system_name, "es-mx");
  // No rule has been selected yet: 0 is just the starting value, while a failed selection leaves
  // -1.
  EXPECT_EQ(r.rule_index, 0);
  EXPECT_TRUE(r.prompt_list.empty());
  EXPECT_TRUE(r.words.empty());
  EXPECT_TRUE(r.literals.empty());
}

}  // namespace

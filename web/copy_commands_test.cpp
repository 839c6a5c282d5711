// The commands to copy: every value one shell word, whatever it holds; the sentence heard.
#include "web/copy_commands.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string_view>

#include "web/sentence.h"

namespace web {
namespace {

TEST(CopyCommands, ValuesAreOneShellWordEach) {
  struct Case {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"es-mx", "es-mx"},
      {"", "''"},
      {"SALDO 1", "'SALDO 1'"},
      {"it's", "'it'\\''s'"},
      {"$(id) `x` ; |", "'$(id) `x` ; |'"},
      {"\"Ana Lu\"", "'\"Ana Lu\"'"},
  };
  for (const Case& c : cases) EXPECT_EQ(shell_quote(c.text), c.quoted) << c.text;
  // The empty last argument must still show up as '', keeping the count at eight.
  TtsArguments a{"/srv/q", "1", "NIP 12", "0", "es-mx", "result1.html", "HTML", ""};
  EXPECT_EQ(command_line(a), "quorva-tts /srv/q 1 'NIP 12' 0 es-mx result1.html HTML ''");
  EXPECT_EQ(curl_call("http://h/", {{"message", "NIP 12"}, {"lang", "es"}}),
            "curl -H 'Accept: application/json' --data-urlencode 'message=NIP 12' "
            "--data-urlencode lang=es http://h/");
}

// On random texts dense with quotes and unsafe bytes, a word as quoting byte by byte gives it.
TEST(CopyCommands, QuotesAsByteByByte) {
  // Works out the expected word separately, with its own list of safe characters instead of the
  // table, so a wrong entry there shows up as a mismatch.
  const auto byte_by_byte = [](std::string_view text) {
    bool plain = !text.empty();
    for (char c : text) {
      plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || std::string_view("_-./:,=@%+").find(c) !=
                                                      std::string_view::npos);
    }
    if (plain) return std::string(text);
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
  };
  // The quote is listed twice to come up more often; '\xc3' is negative where char is signed, and
  // '\0' checks that lengths are kept.
  const char bytes[] = {'\'', '\'', 'a', 'Z', '0', ' ', '$', '"', '\\', '\0', '\xc3', '=', '_'};
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(30);
  for (int round = 0; round < 2000; ++round) {
    // Lengths run from 0 to 11, so empty text is drawn too.
    std::string text(random() % 12, ' ');
    for (char& c : text) c = bytes[random() % std::size(bytes)];
    ASSERT_EQ(shell_quote(text), byte_by_byte(text)) << text;
  }
}

TEST(Sentence, TheTextsHeardInOrder) {
  Explanation ex;
  ex.prompts = {{"p", "p.dat", 1, "su saldo es de"}, {"s", "s.dat", 1, "{silence 300}"},
                {"M1000", "m.dat", 1, "mil"},         {"x", "", 0, "falta"},
                {"cur", "c.dat", 1, "pesos:"}};
  // The silence entry is not spoken, "falta" is left out, the first letter is raised and the final
  // colon gives way to a period.
  EXPECT_EQ(spoken_sentence(ex, false), "Su saldo es de mil pesos.");
  // With true, "falta" is kept in its place, while the silence entry still stays out.
  EXPECT_EQ(spoken_sentence(ex, true), "Su saldo es de mil falta pesos.");
  // The first letter takes two bytes in UTF-8, so raising it needs more than an ASCII change.
  ex.prompts = {{"a", "a.dat", 1, "último"}};
  EXPECT_EQ(spoken_sentence(ex, false), "Último.");
  ex.prompts.clear();
  // No prompts give empty text, not a lone period.
  EXPECT_EQ(spoken_sentence(ex, false), "");
}

}  // namespace
}  // namespace web

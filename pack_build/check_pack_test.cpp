// The check pieces: notes with file and line, the silent failure made explicit, the listing's
// rendering of slots and items.
#include "pack_build/check_pack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/log.h"
#include "langpack/testing/rule_testing.h"

namespace {

// Writes small rules and contents files into a temporary directory made anew for each fixture
// test, loads them through check_load or check_load_lists, and compares the printed notes with
// their exact text. SetUp must succeed before plain() can write the files and hand back options
// that name them, and TearDown removes the whole tree. Expected notes are built from the paths in
// those options, because the directory's name differs from run to run. The formatting test needs
// no files: it parses its rule line in memory.
class CheckPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ec;
    // mkdtemp overwrites the six X's in place, so the template must be a writable string, and dir_
    // is taken only after the call.
    std::string templ = (std::filesystem::temp_directory_path(ec) / "lpcheck.XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Binary mode keeps the newlines as given, and the temporary stream closes at the end of its
  // statement, so the file is complete before its path is returned.
  std::string write(const std::string& name, const std::string& text) {
    const std::string p = dir_ + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // Empty contents leave mode at 0 and no contents path. A second call within one test overwrites
  // the same rules.txt, so load one set before writing the next.
  CheckOptions plain(const std::string& rules, const std::string& contents = "") {
    CheckOptions o;
    o.rules_path = write("rules.txt", rules);
    if (!contents.empty()) {
      o.contents_path = write("contents.txt", contents);
      o.mode = 1;
    }
    o.form = PackFileForm::PLAIN;
    return o;
  }
  std::string dir_;
};

// The stream sets buf and len when it is flushed or closed, hence fclose before the copy; the
// buffer is then the caller's to free.
std::string printed_notes(const CheckResult& r) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  check_print_notes(r, f);
  std::fclose(f);
  std::string out(buf, len);
  std::free(buf);
  return out;
}

TEST_F(CheckPackTest, NotesCarryFileAndLineAndTheLogStaysQuiet) {
  const CheckOptions o = plain("<LANGUAGE>\nok : a.wav\n\nx <VAR_DATE|0> : #2\n",
                               "<LANGUAGE>\na.wav:A\nbroken\n");
  testing::internal::CaptureStdout();
  const CheckResult r = check_load(o);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // no log line reaches the console
  EXPECT_TRUE(r.loaded);
  EXPECT_TRUE(check_rejected(r));
  EXPECT_EQ(printed_notes(r),
            o.rules_path + ":4: ERROR !! Wrong dependence definition [x <VAR_DATE|0> : #2]\n" +
                o.rules_path + ":4: ERROR !! rule [x <VAR_DATE|0> : #2] is not applyed.\n" +
                o.contents_path + ":3: Separator symbol : is missing in line [broken]\n" +
                o.contents_path + ":3: ERROR !! contents [broken] is not applyed.\n");
}

TEST_F(CheckPackTest, EveryFailureHasANote) {
  {
    const CheckOptions o = plain("a : a.wav\n");
    const CheckResult r = check_load(o);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(printed_notes(r),
              o.rules_path + ": no \"<LANGUAGE\" section header: nothing is loaded\n");
  }
  {
    const CheckOptions o = plain("<LANGUAGE>\na : a.wav\n", "a.wav:A\n");
    const CheckResult r = check_load(o);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(printed_notes(r),
              o.contents_path + ": no \"<LANGUAGE\" section header: nothing is loaded\n");
  }
  {
    CheckOptions o = plain("<LANGUAGE>\na : a.wav\n");
    // The path changes after the file is written, so it names nothing and the open itself fails.
    o.rules_path += ".missing";
    const CheckResult r = check_load(o);
    EXPECT_EQ(printed_notes(r), o.rules_path + ": Unable to open file (" + o.rules_path + ")\n" +
                                    o.rules_path + ": Reason: No such file or directory\n");
  }
  {
    const CheckResult r = check_load(plain("<LANGUAGE>\na : a.wav\n"));
    EXPECT_TRUE(r.loaded);
    EXPECT_FALSE(check_rejected(r));
  }
}

Rule parsed(const std::string& line) {
  RuleList rules;
  EXPECT_TRUE(tts_parse_rule(line, &rules)) << line;
  return rules.empty() ? Rule{} : rules[0];
}

TEST_F(CheckPackTest, LoadListsTakesTheRulesAndContentsAndEmptiesTheTable) {
  RuleList rules;
  ContentsList contents;
  const CheckResult r =
      check_load_lists(plain("<LANGUAGE>\nok : a.wav\n", "<LANGUAGE>\na.wav:A\n"), &rules, &contents);
  EXPECT_TRUE(r.loaded);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].name, "ok");
  ASSERT_EQ(contents.size(), 1u);
  EXPECT_EQ(contents[0].name, "a.wav");
  EXPECT_EQ(tts_language_count(r.languages), 0u);

  // A failed load must leave both lists empty, so they start fresh here instead of reusing the
  // filled ones.
  CheckOptions missing = plain("<LANGUAGE>\nok : a.wav\n");
  missing.rules_path += ".missing";
  RuleList none;
  ContentsList no_contents;
  EXPECT_FALSE(check_load_lists(missing, &none, &no_contents).loaded);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(no_contents.empty());
}

// A slot written without a number prints without one, and a type with no tag name prints as its
// number, 42. In the items, the 2 ends the group of x.wav and y.wav, and z.wav is expected as a
// group of its own on #1, marked (3).
TEST(CheckFormat, SlotsAndItems) {
  const Rule r = parsed("count <VAR_NUMBER_ES_M> <VAR_DATE|2> : have.wav #1 item.wav/items.wav/1 "
                        "#2 x.wav/y.wav/2/z.wav/ a.wav/1 b.wav/1");
  EXPECT_EQ(check_format_slot(r.slots[0]), "<VAR_NUMBER_ES_M>");
  EXPECT_EQ(check_format_slot(r.slots[1]), "<VAR_DATE|2>");
  EXPECT_EQ(check_format_slot(VariableSlot{42, 1}), "<type 42|1>");
  // Two neighbouring groups on the same slot stay two groups, each numbered from 1.
  EXPECT_EQ(check_format_items(r),
            "have.wav #1 {item.wav | items.wav : #1} #2 {x.wav | y.wav : #2} {(3)z.wav : #1} "
            "{a.wav : #1} {b.wav : #1}");
}

}  // namespace

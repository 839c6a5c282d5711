// Start-up with a missing or bad language pack: the reader's message, then the entry's, and
// exit status 0; a good scrambled pack gets through start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "langpack/scramble.h"
#include "tests/proc_util.h"
#include "tests/site_fixture.h"

namespace {

// Runs the program against a site whose language pack is absent, broken or good, and judges the
// run by its exit status and the text it prints. The configuration is written from keys_ just
// before the run, so a test has to set its keys and pack files before it calls start(). Failed
// starts all go through one shared check, which wants two messages in a fixed order.
class LangpackStartupTest : public ::testing::Test, protected SiteFixture {
 protected:
  void write_pack_file(const std::string& name, const std::string& plain) {
    write_text_file(dir_.file(name), tts_scramble_text(plain));
  }
  ProcResult start(const std::string& mode = "0") {
    write_config();
    std::vector<std::string> a = args();
    // The caller's language identifier must be the configured one to reach the pack.
    a[2] = keys_["id"];
    a[4] = mode;
    return run(a);
  }
  // The reader's message comes before the entry's.
  static void expect_startup_failure(const ProcResult& r, const std::string& message) {
    EXPECT_EQ(r.status, 0);
    // An empty message means the reader has nothing to say. Position 0 then passes the npos check
    // and leaves the last comparison asking only that the entry's message is not at the very start
    // of the output.
    const size_t reader = message.empty() ? 0 : r.out.find(message);
    const size_t entry = r.out.find("Can't initialize Quorva TTS server ...");
    EXPECT_NE(reader, std::string::npos) << r.out;
    EXPECT_NE(entry, std::string::npos) << r.out;
    EXPECT_LT(reader, entry);
  }
};

TEST_F(LangpackStartupTest, MissingRulesFile) {
  // No pack file is written here. The path inside the message is left open, so its beginning and
  // its end are matched separately, each on a run of its own.
  expect_startup_failure(start(), "[ERR ] Unable to open file (");
  expect_startup_failure(start(), "rules.txt)\n");
}

TEST_F(LangpackStartupTest, MissingContentsFileOnlyMattersInMode1) {
  write_pack_file("rules.txt", "<LANGUAGE>\nHOLA : hola.wav\nDEFAULT : hola.wav\n");
  EXPECT_EQ(start("0").out.find("Can't initialize"), std::string::npos);
  // The same rules file serves both runs, so the mode argument alone makes the difference.
  const ProcResult r = start("1");
  expect_startup_failure(r, "[ERR ] Unable to open file (");
  EXPECT_NE(r.out.find("contents.txt)\n"), std::string::npos);
}

TEST_F(LangpackStartupTest, BadPacks) {
  struct Case {
    std::string id;
    std::string rules;
    std::string message;
  };
  // The configured id decides the text: the header <LANGUAGE = 1> gives "No such language exist"
  // under id 0 but "No such language defined" under id 1.
  const std::vector<Case> cases = {
      {"1", "HOLA : hola.wav\n", ""},  // no section header: no message of its own
      {"-1", "<LANGUAGE>\nHOLA : hola.wav\n", "[ERR ] ERROR !! Unable to identify language: <LANGUAGE>\n"},
      {"0", "<LANGUAGE = 1>\n", "[ERR ] ERROR !! No such language exist: <LANGUAGE = 1>\n"},
      {"1", "<LANGUAGE = 1>\n", "[ERR ] ERROR !! No such language defined: <LANGUAGE = 1>\n"},
  };
  for (const Case& c : cases) {
    keys_["id"] = c.id;
    write_pack_file("rules.txt", c.rules);
    const ProcResult r = start();
    expect_startup_failure(r, c.message);
    // With an empty message the shared check cannot notice an unexpected complaint, so its absence
    // is asserted here.
    if (c.message.empty()) {
      EXPECT_EQ(r.out.find("ERROR !!"), std::string::npos) << r.out;
    }
  }
}

TEST_F(LangpackStartupTest, BadLinesAreReportedAndStartUpGoesOn) {
  // The broken line stands between two good rules.
  write_pack_file("rules.txt", "<LANGUAGE>\nHOLA : hola.wav\nbroken line\nDEFAULT : hola.wav\n");
  const ProcResult r = start();
  EXPECT_NE(r.out.find("[ERR ] Separator symbol : is missing in rule [broken line]\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("[ERR ] ERROR !! rule [broken line] is not applyed.\n"), std::string::npos);
  EXPECT_EQ(r.out.find("Can't initialize"), std::string::npos) << r.out;
}

}  // namespace

// The entry's checks, messages and exit statuses, through the real process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/proc_util.h"
#include "tests/site_fixture.h"

namespace {

// Each test edits the copy of the arguments it gets from args(), or changes keys_, then runs the
// real program and looks for exact message texts in its output. A change to keys_ counts only once
// write_config() has put it in the configuration file. The site has no language pack to load, so
// "Can't initialize Quorva TTS server" is the sign that a run got past every argument and
// configuration check. Refusals exit with status 0 too, so the status alone proves little.
class EntryTest : public ::testing::Test, protected SiteFixture {
 protected:
  // Set or erase keys_ before this call, because the file is written first and the run then reads
  // it.
  ProcResult run_with_config() {
    write_config();
    return run(args());
  }
  static bool has(const ProcResult& r, const std::string& text) {
    return r.out.find(text) != std::string::npos;
  }
};

// A request is nine entries, the program path and eight arguments, so 8 and 10 are the nearest
// wrong counts on either side.
TEST_F(EntryTest, WrongArgumentCount) {
  for (size_t count : {8u, 10u}) {
    std::vector<std::string> a = args();
    // Going to 8 drops the URL prefix; going to 10 appends "extra" as a tenth entry.
    a.resize(count, "extra");
    ProcResult r = run(a);
    EXPECT_EQ(r.status, 0);
    std::string expected;
    for (size_t i = 0; i < count; ++i) expected += "argv[" + std::to_string(i) + "] = " + a[i] + "\n";
    // Comparing the leading substring requires the argument dump to come before any other output.
    EXPECT_EQ(r.out.substr(0, expected.size()), expected);
    EXPECT_TRUE(has(r, "[ERR ] Wrong number of arguments for Quorva TTS server. argc=[" +
                           std::to_string(count) + "],\n"));
  }
}

// --version and --help alone answer on stdout with status 0; with any other argument count
// (or as a request's argument) they are ordinary arguments.
TEST_F(EntryTest, VersionAndHelpAsTheOnlyArgument) {
  ProcResult r = run({quorva_tts_path(), "--version"});
  EXPECT_EQ(r.status, 0);
  // rfind with start 0 can match only at the first character, so this is a "starts with" test.
  EXPECT_EQ(r.out.rfind("quorva-tts ", 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("argv["), std::string::npos);
  EXPECT_EQ(r.err, "");

  r = run({quorva_tts_path(), "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: quorva-tts CONFIG_DIR LANGUAGE_ID MESSAGE MODE "
                        "LANGUAGE_SYSTEM_NAME PAGE_NAME PAGE_TYPE URL_PREFIX\n", 0),
            0u)
      << r.out;
  for (const char* name : {"CONFIG_DIR ", "LANGUAGE_ID ", "MESSAGE ", "MODE ",
                           "LANGUAGE_SYSTEM_NAME ", "PAGE_NAME ", "PAGE_TYPE ", "URL_PREFIX "}) {
    // The line break and two spaces tie the match to the argument's own help line; in the usage
    // line the names follow a single space. The space after each name keeps a longer name from
    // matching.
    EXPECT_NE(r.out.find(std::string("\n  ") + name), std::string::npos) << name;
  }
  EXPECT_EQ(r.err, "");

  // The counts are 3, 2 and 2. The last two show that the options are matched exactly, with no
  // short form and no other letter case.
  for (const std::vector<std::string>& a :
       {std::vector<std::string>{quorva_tts_path(), "--version", "x"},
        std::vector<std::string>{quorva_tts_path(), "-h"},
        std::vector<std::string>{quorva_tts_path(), "--HELP"}}) {
    r = run(a);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("argv[0] = ", 0), 0u) << a[1];
    EXPECT_TRUE(has(r, "Wrong number of arguments for Quorva TTS server. argc=[" +
                           std::to_string(a.size()) + "],\n"));
  }
  // With the full nine entries "--help" is simply the configuration directory. No configuration is
  // found there, so the run ends at the language id check.
  std::vector<std::string> a = args();
  a[1] = "--help";
  r = run(a);
  EXPECT_TRUE(has(r, "argv[1] = --help\n"));
  EXPECT_TRUE(has(r, "No Language ID description...\n")) << r.out;
}

TEST_F(EntryTest, MissingConfigurationEndsAtIdCheck) {
  ProcResult r = run(args());
  EXPECT_EQ(r.status, 0);
  size_t count = 0;
  for (size_t p = r.out.find("Can't open file: tts_quorva.cfg"); p != std::string::npos;
       p = r.out.find("Can't open file: tts_quorva.cfg", p + 1)) {
    ++count;
  }
  // The message is expected once for each failed read of the configuration, so a change in how
  // many reads come before the id check changes this number.
  EXPECT_EQ(count, 12u);
  EXPECT_TRUE(has(r, "[ERR ] No Language ID description...\n"));
  EXPECT_TRUE(list_dir(dir_.file("logs")).empty());
}

TEST_F(EntryTest, LanguageIdCheck) {
  write_config();
  std::vector<std::string> a = args();
  a[2] = "2";
  ProcResult r = run(a);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r, "LanguageID = [2] doesn't match LangPack ID...\n"));
  // 05 and 5 are the same id: the run goes on to start-up (which fails without a pack).
  keys_["id"] = "5";
  write_config();
  a[2] = "05";
  r = run(a);
  EXPECT_FALSE(has(r, "doesn't match"));
  EXPECT_TRUE(has(r, "Can't initialize Quorva TTS server ...\n"));
  EXPECT_EQ(r.status, 0);
}

// A missing hold gives the same warning as a wrong one, while a missing wwwroot or log_level is
// reported as an error.
TEST_F(EntryTest, DefaultsAndTheirMessages) {
  keys_.erase("wwwroot");
  keys_.erase("log_level");
  keys_.erase("hold");
  keys_["hold_log"] = "-3";
  ProcResult r = run_with_config();
  EXPECT_TRUE(has(r, "[ERR ] TTS_WWWROOT is NOT specified. Setting default = [C:\\Inetpub\\wwwroot]...\n"));
  EXPECT_TRUE(has(r, "[ERR ] TTS_LOG_LEVEL is NOT specified. Setting default = [TTS_LL_INFO]...\n"));
  EXPECT_TRUE(has(r, "[WARN] Wrong value of TTS_HOLD_LOG Setting default = 5 days\n"));
  EXPECT_TRUE(has(r, "[WARN] Wrong value of TTS_HOLD Setting default = 5 min\n"));

  // None of these values gives a positive number. The text "TTS_HOLD Setting" does not occur in
  // the TTS_HOLD_LOG message, so each check proves its own key.
  for (const char* bad : {"0", "abc", ""}) {
    keys_["hold_log"] = bad;
    keys_["hold"] = bad;
    keys_["log_level"] = "3";
    r = run_with_config();
    EXPECT_TRUE(has(r, "Wrong value of TTS_HOLD_LOG Setting default = 5 days")) << bad;
    EXPECT_TRUE(has(r, "Wrong value of TTS_HOLD Setting default = 5 min")) << bad;
  }
  // An empty wwwroot is present: no default message.
  keys_["wwwroot"] = "";
  r = run_with_config();
  EXPECT_FALSE(has(r, "TTS_WWWROOT is NOT specified"));
}

TEST_F(EntryTest, LogLevelWithoutDigitsIsErrorsOnly) {
  keys_["log_level"] = "abc";
  // Zero would normally bring a warning, which makes the missing [WARN] below evidence of
  // filtering and not of a valid value.
  keys_["hold"] = "0";
  ProcResult r = run_with_config();
  EXPECT_FALSE(has(r, "TTS_LOG_LEVEL is NOT specified"));
  EXPECT_FALSE(has(r, "[WARN]"));  // the hold warning is filtered out at level 0
  EXPECT_FALSE(has(r, "[INFO]"));
  EXPECT_TRUE(has(r, "[ERR ] Can't initialize Quorva TTS server ...\n"));
}

TEST_F(EntryTest, UrlPrefixIsEmptyOrAWebAddress) {
  struct Case {
    const char* prefix;
    bool accepted;
  } cases[] = {
      {"", true},
      {"http://host", true},
      {"https://host/tts", true},
      {"HTTPS://Host", true},
      {"HtTp://h", true},
      {"javascript:alert(1)//", false},
      {"JavaScript:alert(1)", false},
      {"data:text/html,x", false},
      {"//evil.example", false},
      {" http://host", false},
      {"http:/host", false},
      {"http:", false},
      {"ftp://host", false},
      {"httpx://host", false},
      // The scheme is judged after the backslashes become slashes, as the page writes it.
      {"http:\\\\host.test\\a", true},
      {"HTTPS:\\/host", true},
      {"javascript:\\\\x", false},
      {"\\\\evil.example", false},
      {"http:\\host", false},
  };
  // One configuration serves all cases, since only the URL prefix changes between runs.
  write_config();
  for (const Case& c : cases) {
    std::vector<std::string> a = args();
    a[8] = c.prefix;
    ProcResult r = run(a);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(has(r, "[ERR ] Wrong value of argument(s) ...\n"), !c.accepted) << "[" << c.prefix << "]";
    EXPECT_EQ(has(r, "Can't initialize Quorva TTS server"), c.accepted) << "[" << c.prefix << "]";
  }
}

// Each pair holds the longest accepted length and the one just above it, by position in argv: a
// message of 500 passes and one of 501 is refused.
TEST_F(EntryTest, ArgumentLimits) {
  struct Case {
    size_t position;
    size_t length;
    bool accepted;
  } cases[] = {
      {3, 500, true},  {3, 501, false}, {5, 100, true},  {5, 101, false},
      {6, 508, true},  {6, 509, false}, {7, 511, true},  {7, 512, false},
      {8, 2560, true}, {8, 2561, false},
  };
  write_config();
  for (const Case& c : cases) {
    // An accepted run leaves a log file behind, which would spoil the empty directory check of the
    // next refused case.
    for (const std::string& f : list_dir(dir_.file("logs"))) unlink(dir_.file("logs/" + f).c_str());
    std::vector<std::string> a = args();
    a[c.position] = std::string(c.length, 'a');
    // The URL prefix must be a web address to be accepted at all.
    if (c.position == 8) a[8].replace(0, 7, "http://");
    ProcResult r = run(a);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(has(r, "[ERR ] Wrong value of argument(s) ...\n"), !c.accepted)
        << "argument " << c.position << " of " << c.length;
    EXPECT_EQ(has(r, "Can't initialize Quorva TTS server"), c.accepted);
    if (!c.accepted) {
      // A refused argument must end the run before the log is opened.
      EXPECT_TRUE(list_dir(dir_.file("logs")).empty());
    }
  }
}

TEST_F(EntryTest, LongConfigDirIsRefusedAndCurrentDirectoryRead) {
  write_config();
  std::vector<std::string> a = args();
  a[1] = std::string(2561, 'x');
  // The configuration is then looked for in the current directory.
  ProcResult r = run(a, dir_.path());
  EXPECT_TRUE(has(r, "Wrong value of argument(s) ...\n"));
  EXPECT_FALSE(has(r, "Can't open file"));
  // At 2560 the name is accepted and used. No such directory exists, so the read fails even though
  // the current directory holds a configuration.
  a[1] = std::string(2560, 'x');
  r = run(a, dir_.path());
  EXPECT_TRUE(has(r, "Can't open file: tts_quorva.cfg"));
}

TEST_F(EntryTest, PageNameMustStayInsideItsDirectory) {
  write_config();
  for (const char* name : {"../evil.html", "a/b.html", "a\\b.html", "..", ""}) {
    std::vector<std::string> a = args();
    a[6] = name;
    ProcResult r = run(a);
    EXPECT_EQ(r.status, 0) << name;
    EXPECT_TRUE(has(r, "Wrong value of argument(s) ...\n")) << name;
  }
  EXPECT_TRUE(list_dir(dir_.file("logs")).empty());
}

TEST_F(EntryTest, MissingDirectoryKeysAreNamed) {
  for (const char* key : {"log_dir", "res_dir", "lpsounds", "lpdat"}) {
    // Restores the keys erased in the previous round, so that exactly one is missing in each run.
    reset();
    keys_.erase(key);
    ProcResult r = run_with_config();
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has(r, std::string("[ERR ] No ") + key + " description in configuration...\n")) << key;
    EXPECT_FALSE(has(r, "Can't initialize"));
  }
}

TEST_F(EntryTest, MissingCodeAndRules) {
  keys_.erase("code");
  ProcResult r = run_with_config();
  EXPECT_TRUE(has(r, "[ERR ] No Language CODE description...\n"));
  EXPECT_EQ(r.status, 0);
  reset();
  keys_.erase("rules");
  r = run_with_config();
  EXPECT_TRUE(has(r, "[ERR ] No Language RULES description...\n"));
  EXPECT_EQ(r.status, 0);
}

TEST_F(EntryTest, StartUpLogsLanguageKeysThenFails) {
  ProcResult r = run_with_config();
  EXPECT_EQ(r.status, 0);
  const char* order[] = {"[INFO] TTS_ID = '1'\n", "[INFO] TTS_VERSION = '1.0'\n",
                         "[INFO] TTS_CODE = 'es-mx'\n", "[INFO] TTS_RULES = 'rules.txt'\n",
                         "[INFO] TTS_CONTENTS = 'contents.txt'\n",
                         "[ERR ] Can't initialize Quorva TTS server ...\n"};
  size_t pos = 0;
  for (const char* line : order) {
    // Searching from the previous hit makes the order of the lines count, not only their presence.
    size_t p = r.out.find(line, pos);
    ASSERT_NE(p, std::string::npos) << line;
    pos = p;
  }
  // The log file of the day holds the same lines.
  std::vector<std::string> logs = list_dir(dir_.file("logs"));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].substr(0, 6), "logTTS");
  std::string log = read_text_file(dir_.file("logs/" + logs[0]));
  EXPECT_NE(log.find("TTS_VERSION = '1.0'"), std::string::npos);
  // The log and the console are text of the target: on Windows every line ends in CR LF.
  EXPECT_EQ(log, target_text(host_text(log)));
  EXPECT_EQ(r.crlf, target_windows());
  // Without "version" start-up fails without a message of its own.
  reset();
  keys_.erase("version");
  r = run_with_config();
  // The id would be logged before the version, so its absence shows that the version is checked
  // before any key is logged.
  EXPECT_FALSE(has(r, "TTS_ID"));
  EXPECT_TRUE(has(r, "Can't initialize Quorva TTS server ...\n"));
}

// Many runs appending to the same day's log at once leave only whole lines.
TEST_F(EntryTest, ConcurrentRunsLeaveWholeLogLines) {
  write_config();
  constexpr int kRuns = 40;
  std::vector<std::string> a = args();
  a[3] = std::string(400, 'q');  // long lines make interleaving likely if writes were split
  std::vector<pid_t> pids;
  // All the runs are started before the first wait, so that they overlap; the log is read only
  // after every one has ended.
  for (int i = 0; i < kRuns; ++i) pids.push_back(start_process(a));
  for (pid_t pid : pids) wait_process(pid);
  std::vector<std::string> logs = list_dir(dir_.file("logs"));
  ASSERT_EQ(logs.size(), 1u);
  std::string log = read_text_file(dir_.file("logs/" + logs[0]));
  size_t lines = 0, start = 0;
  while (start < log.size()) {
    size_t end = log.find('\n', start);
    // The last line must end in a line break too, so a cut-off tail fails here.
    ASSERT_NE(end, std::string::npos);
    std::string line = log.substr(start, end - start);
    // Every line is "yyyy/mm/dd hh:mm:ss [LEVL] message".
    ASSERT_GE(line.size(), 27u);
    // Date and time fill positions 0 to 18, a space is at 19, "[LEVL]" takes 20 to 25 and a space
    // follows at 26, which gives the minimum of 27.
    EXPECT_EQ(line[4], '/');
    EXPECT_EQ(line[19], ' ');
    EXPECT_EQ(line[20], '[');
    EXPECT_EQ(line.find("logTTS"), std::string::npos);
    ++lines;
    start = end + 1;
  }
  std::string first = log.substr(0, log.find('\n'));
  size_t per_run = 0;
  for (size_t p = log.find("TTS_VERSION"); p != std::string::npos; p = log.find("TTS_VERSION", p + 1)) ++per_run;
  // Each run logs its version once, so 40 runs must leave 40 hits; fewer means that lines were
  // lost or overwritten.
  EXPECT_EQ(per_run, static_cast<size_t>(kRuns));
  // Identical runs write the same number of lines, so the total must divide evenly by the number
  // of runs.
  EXPECT_EQ(lines % kRuns, 0u);
}

}  // namespace

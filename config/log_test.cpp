#include "config/log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "config/run_context.h"
#include "platform/platform.h"
#include "platform/test_clock.h"

namespace fs = std::filesystem;

namespace {

// 2004-03-10 09:05:07 UTC, a Wednesday.
constexpr int64_t kNow = 1078909507;
const char kPrefixDate[] = "2004/03/10 09:05:07 ";

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    test_clock_set(kNow);
    run_.log.now = test_clock;
    run_.log.copy = &out_;
  }
  void TearDown() override {
    tts_close_log(run_.log);
  }
  std::string out_;
  RunContext run_;
};

TEST_F(LogTest, ThresholdAndLevelWords) {
  struct Case {
    int threshold;
    int level;
    const char* expected;  // empty: not written
  } cases[] = {
      {2, TTS_LL_ERR, "[ERR ] m\n"},  {2, TTS_LL_WARN, "[WARN] m\n"},
      {2, TTS_LL_INFO, "[INFO] m\n"}, {2, TTS_LL_VERB, ""},
      {3, TTS_LL_VERB, "[VERB] m\n"}, {0, TTS_LL_WARN, ""},
      {-1, TTS_LL_ERR, ""},           {6, 7, ""},
      {7, 7, "[] m\n"},
  };
  for (const Case& c : cases) {
    out_.clear();
    run_.log.level = c.threshold;
    tts_log(run_.log, c.level, "%s", "m");
    if (*c.expected == '\0') {
      EXPECT_EQ(out_, "") << c.threshold << "/" << c.level;
    } else {
      EXPECT_EQ(out_, std::string(kPrefixDate) + c.expected) << c.threshold << "/" << c.level;
    }
  }
}

// The line start is written field by field; on random times (years 1 to 12000, UTC and a
// zone with daylight time) it reads exactly as the general formatting writes it.
TEST_F(LogTest, LineStartMatchesTheGeneralFormatting) {
  run_.log.level = TTS_LL_INFO;
  std::mt19937_64 random(16);
  std::uniform_int_distribution<int64_t> epochs(-62135596800, 316536652800);
  for (const char* zone : {"UTC", "America/Mexico_City"}) {
    setenv("TZ", zone, 1);
    tzset();
    for (int i = 0; i < 2000; ++i) {
      const int64_t now = epochs(random);
      test_clock_set(now);
      const LocalTime t = plat_local_time(now);
      char expected[80];
      std::snprintf(expected, sizeof expected, "%4d/%02d/%02d %02d:%02d:%02d [INFO] m\n", t.year,
                    t.month, t.day, t.hour, t.minute, t.second);
      out_.clear();
      tts_log(run_.log, TTS_LL_INFO, "m");
      ASSERT_EQ(out_, expected) << zone << " " << now;
    }
  }
  setenv("TZ", "UTC", 1);
  tzset();
}

TEST_F(LogTest, LineEndTrimming) {
  run_.log.level = 3;
  struct Case {
    const char* message;
    const char* line_tail;
  } cases[] = {
      {"abc", "abc\n"},       {"abc\n", "abc\n"},       {"abc\r\n", "abc\n"},
      {"abc\n\n", "abc\n"},   {"abc\n\n\n", "abc\n\n"}, {"abc\r", "abc\n"},
      {"", "\n"},             {"\n", "\n"},
      // Line ends inside the message (outside text) never start a line of their own.
      {"a\nb", "a b\n"},      {"a\r\nb\n", "a  b\n"}, {"a\n\nb\n\n\n", "a  b\n\n"},
  };
  for (const Case& c : cases) {
    out_.clear();
    tts_log(run_.log, TTS_LL_ERR, "%s", c.message);
    EXPECT_EQ(out_, std::string(kPrefixDate) + "[ERR ] " + c.line_tail);
  }
}

TEST_F(LogTest, MessageIsNeverAFormat) {
  run_.log.level = 3;
  tts_log(run_.log, TTS_LL_ERR, "x [%s]", "%s%n%d");
  EXPECT_EQ(out_, std::string(kPrefixDate) + "[ERR ] x [%s%n%d]\n");
}

TEST_F(LogTest, OverlongLineIsCutAndEnds) {
  run_.log.level = 3;
  tts_log(run_.log, TTS_LL_ERR, "%s", std::string(10000, 'x').c_str());
  ASSERT_EQ(out_.size(), static_cast<size_t>(LOG_LINE_LIMIT - 1));
  EXPECT_EQ(out_.back(), '\n');
}

TEST_F(LogTest, DailyFileAppendsWholeLines) {
  fs::path dir = fs::temp_directory_path() / ("log_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  run_.log.level = 2;
  // First day of a month: month and day still take two digits each.
  test_clock_set(1075626000);  // 2004-02-01 09:00:00 UTC
  tts_log(run_.log, TTS_LL_ERR, "%s", "before open");  // console only
  tts_open_log(run_.log, dir.string() + "/");
  tts_log(run_.log, TTS_LL_INFO, "%s", "one");
  tts_log(run_.log, TTS_LL_VERB, "%s", "not written");
  tts_close_log(run_.log);
  tts_open_log(run_.log, dir.string() + "/");
  tts_log(run_.log, TTS_LL_WARN, "%s", "two");
  tts_close_log(run_.log);
  tts_log(run_.log, TTS_LL_ERR, "%s", "after close");  // console only
  std::ifstream f(dir / "logTTS20040201.txt");
  std::stringstream ss;
  ss << f.rdbuf();
  EXPECT_EQ(ss.str(),
            "2004/02/01 09:00:00 [INFO] one\n"
            "2004/02/01 09:00:00 [WARN] two\n");
  fs::remove_all(dir);
}

TEST_F(LogTest, LineCutByAFullFileIsEndedBeforeTheNextLine) {
  // A write that stops part way (the file reached its size limit, the disk filled up) leaves a
  // fragment; once room is back, the run's next line must not be glued onto it.
  fs::path dir = fs::temp_directory_path() / ("log_cut_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  run_.log.level = 2;
  tts_open_log(run_.log, dir.string() + "/");
  tts_log(run_.log, TTS_LL_INFO, "%s", "one");
  const std::string first = std::string(kPrefixDate) + "[INFO] one\n";
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit low = saved;
  low.rlim_cur = first.size() + 10;  // room for the first ten bytes of the next line
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  tts_log(run_.log, TTS_LL_INFO, "%s", "cut short");
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, old_handler);
  tts_log(run_.log, TTS_LL_INFO, "%s", "three");
  tts_log(run_.log, TTS_LL_INFO, "%s", "four");
  tts_close_log(run_.log);
  std::ifstream f(dir / "logTTS20040310.txt");
  std::stringstream ss;
  ss << f.rdbuf();
  const std::string cut = std::string(kPrefixDate) + "[INFO] cut short\n";
  EXPECT_EQ(ss.str(), first + cut.substr(0, 10) + "\n" + kPrefixDate + "[INFO] three\n" +
                          kPrefixDate + "[INFO] four\n");
  fs::remove_all(dir);
}

TEST_F(LogTest, UnopenableLogGoesToConsoleOnly) {
  testing::internal::CaptureStdout();
  tts_open_log(run_.log, "/nonexistent-dir-for-log-test/");
  tts_log(run_.log, TTS_LL_ERR, "%s", "still printed");
  plat_console_flush();
  std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("ERROR!! Unable to open log file [/nonexistent-dir-for-log-test/logTTS20040310.txt]\n"),
            std::string::npos);
  EXPECT_NE(console.find("[ERR ] still printed\n"), std::string::npos);
}

// A log that takes no more lines (a full disk, here the file size limit): the console is told
// once, with the system's reason, and the lines still reach the console.
TEST_F(LogTest, LinesLostToAFullLogAreToldOnceOnTheConsole) {
  fs::path dir = fs::temp_directory_path() / ("log_full_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  run_.log.level = 2;
  tts_open_log(run_.log, dir.string() + "/");
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit none = saved;
  none.rlim_cur = 0;
  testing::internal::CaptureStdout();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  for (const char* text : {"one", "two", "three"}) tts_log(run_.log, TTS_LL_INFO, "%s", text);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, old_handler);
  plat_console_flush();
  const std::string console = testing::internal::GetCapturedStdout();
  tts_close_log(run_.log);
  const std::string told = "ERROR!! Unable to write log file [" + dir.string() +
                           "/logTTS20040310.txt]\nReason: File too large\n";
  const size_t at = console.find(told);
  EXPECT_NE(at, std::string::npos) << console;
  EXPECT_EQ(console.find(told, at + 1), std::string::npos) << console;
  EXPECT_NE(console.find("[INFO] three\n"), std::string::npos);
  EXPECT_EQ(fs::file_size(dir / "logTTS20040310.txt"), 0u);
  fs::remove_all(dir);
}

// Several processes appending to one day's log at once, each opening it afresh for every line
// as runs do, with lines that cross page boundaries: each open's look at the last byte takes
// its turn with the writers, so no run takes another's line in progress for a cut one (which
// would start its own line with a line feed: an empty line in the log), and every line is whole.
TEST_F(LogTest, ConcurrentAppendersKeepEveryLineWhole) {
  fs::path dir = fs::temp_directory_path() / ("log_many_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  constexpr int kProcesses = 6;
  constexpr int kLines = 300;
  const std::string body(4500, 'b');
  std::vector<pid_t> pids;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (!std::freopen("/dev/null", "w", stdout)) ::_exit(2);
      run_.log.copy = nullptr;
      run_.log.level = 2;
      for (int i = 0; i < kLines; ++i) {
        tts_open_log(run_.log, dir.string() + "/");
        tts_log(run_.log, TTS_LL_INFO, "%d %s", p, body.c_str());
        tts_close_log(run_.log);
      }
      std::fflush(stdout);
      ::_exit(0);
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::ifstream f(dir / "logTTS20040310.txt");
  int lines = 0, bad = 0;
  for (std::string line; std::getline(f, line); ++lines) {
    const std::string start = std::string(kPrefixDate) + "[INFO] ";
    const bool whole = line.size() == start.size() + 2 + body.size() && line.starts_with(start) &&
                       line.compare(start.size() + 1, std::string::npos, " " + body) == 0;
    if (!whole) ++bad;
  }
  EXPECT_EQ(lines, kProcesses * kLines);
  EXPECT_EQ(bad, 0);
  fs::remove_all(dir);
}

}  // namespace

// Starting a program with the eight arguments: each value arrives as one argument, byte for
// byte, with a clean environment; the exit status comes back; a run over time is stopped.
#include "web/tts_runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "web/budget.h"
#include "web/web_limits.h"

namespace web {
namespace {

class TtsRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorva-web-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
  }
  // A program that records its arguments (NUL-separated) and environment, then exits.
  std::string recorder(int status, const char* extra = "") {
    std::string path = dir_ + "/prog";
    std::ofstream f(path);
    f << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << dir_ << "/args'\nenv > '" << dir_ << "/env'\n"
      << extra << "\nexit " << status << "\n";
    f.close();
    chmod(path.c_str(), 0755);
    return path;
  }
  std::string read(const char* name) {
    std::ifstream f(dir_ + name, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  std::string dir_;
};

TEST_F(TtsRunnerTest, ValuesArriveAsPlainArguments) {
  const std::string nasty = "\"'; rm -rf / ; $(touch pwned) `id` | > < & *";
  TtsArguments a{"/cfg dir", "5", nasty, "-3", nasty + "\n", "result1.html", "HTML", ""};
  ASSERT_EQ(setenv("HTTP_X_EVIL", "1", 1), 0);
  EXPECT_EQ(run_tts(recorder(1), a, 10).status, 1);
  unsetenv("HTTP_X_EVIL");
  std::string want;
  for (const std::string* v : {&a.config_dir, &a.language_id, &a.message, &a.mode, &a.lsn,
                               &a.page_name, &a.page_type, &a.url_prefix}) {
    want += *v;
    want.push_back('\0');
  }
  EXPECT_EQ(read("/args"), want);  // eight arguments, the empty URL prefix among them
  const std::string env = read("/env");
  EXPECT_EQ(env.find("HTTP_X_EVIL"), std::string::npos) << env;
  EXPECT_NE(env.find("PATH="), std::string::npos);
  EXPECT_NE(access((dir_ + "/pwned").c_str(), F_OK), 0);
}

TEST_F(TtsRunnerTest, StatusMissingProgramAndTimeout) {
  TtsArguments a{"c", "5", "m", "0", "es-mx", "result1.html", "HTML", ""};
  EXPECT_EQ(run_tts(recorder(0), a, 10).status, 0);
  EXPECT_EQ(run_tts(dir_ + "/no-such-program", a, 10).status, -1);
  EXPECT_EQ(run_tts(recorder(1, "exec sleep 30"), a, 1).status, -1);
  EXPECT_EQ(run_tts(recorder(1, "kill -9 $$"), a, 10).status, -1);
}

TEST_F(TtsRunnerTest, ConsoleIsKeptUpToItsLimit) {
  TtsArguments a{"c", "5", "m", "0", "es-mx", "result1.html", "HTML", ""};
  RunResult r = run_tts(recorder(1, "echo '2026/12/21 10:00:00 [WARN] WARNING !! x'"), a, 10);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.console, "2026/12/21 10:00:00 [WARN] WARNING !! x\n");
  // A run that prints far more than is kept still ends normally: the rest is drained.
  r = run_tts(recorder(1, "head -c 1000000 /dev/zero | tr '\\0' x"), a, 10);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.console.size(), WEB_CONSOLE_MAX);
}

// The run's status channel comes back beside its console, each kept up to its limit; a run
// that floods both still ends normally.
TEST_F(TtsRunnerTest, StatusesAreReadBesideTheConsole) {
  TtsArguments a{"c", "5", "m", "0", "es-mx", "result1.html", "HTML", ""};
  RunResult r = run_tts(recorder(1, "echo seen; printf 'X\\tWARN\\n' >&$QUORVA_STATUS_FD"), a, 10);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.console, "seen\n");
  EXPECT_EQ(r.statuses, "X\tWARN\n");
  r = run_tts(recorder(1, "head -c 1000000 /dev/zero >&$QUORVA_STATUS_FD; "
                          "head -c 1000000 /dev/zero | tr '\\0' x"),
              a, 10);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.statuses.size(), WEB_STATUSES_MAX);
  EXPECT_EQ(r.console.size(), WEB_CONSOLE_MAX);
}

// A CGI killed mid-run: its run holds the slot's lock while it lives and dies with it, so the
// slot frees only when both are gone and no run goes on past its caller's deadline.
TEST_F(TtsRunnerTest, AKilledCallersRunHoldsItsSlotAndDiesWithIt) {
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);  // the orphaned run is ours to wait for
  const std::string state = dir_ + "/state";
  std::filesystem::create_directory(state);
  const std::string program = recorder(1, ("echo $$ > '" + dir_ + "/run.pid'; exec sleep 30").c_str());
  TtsArguments a{"c", "5", "m", "0", "es-mx", "result1.html", "HTML", ""};
  const pid_t caller = fork();
  if (caller == 0) {
    RunSlot slot;
    std::string err;
    if (!slot.acquire(state, 1, &err)) _exit(2);
    run_tts(program, a, 60, slot.fd());
    _exit(0);
  }
  pid_t run = 0;
  for (int i = 0; i < 500 && run == 0; ++i) {
    std::ifstream f(dir_ + "/run.pid");
    if (!(f >> run)) run = 0;
    usleep(10000);
  }
  ASSERT_GT(run, 0);
  bool holds = false;  // the run has the slot file open
  for (const auto& e : std::filesystem::directory_iterator("/proc/" + std::to_string(run) + "/fd")) {
    std::error_code ec;
    holds |= std::filesystem::read_symlink(e.path(), ec) == state + "/run-slot-0";
  }
  EXPECT_TRUE(holds);
  kill(caller, SIGKILL);
  int status = 0;
  waitpid(caller, &status, 0);
  pid_t gone = 0;
  for (int i = 0; i < 500 && gone == 0; ++i) {
    gone = waitpid(run, &status, WNOHANG);
    if (gone == 0) usleep(10000);
  }
  EXPECT_EQ(gone, run) << "the run outlived its caller";
  if (gone != run) {
    kill(run, SIGKILL);
    waitpid(run, &status, 0);
  }
  EXPECT_TRUE(WIFSIGNALED(status));
  RunSlot again;
  std::string err;
  EXPECT_TRUE(again.acquire(state, 1, &err)) << err;
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace web

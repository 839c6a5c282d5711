// Housekeeping through the real process: only runs that reach start-up purge, they purge every
// directory with its own age, the day's log survives, and concurrent runs do not collide.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "tests/proc_util.h"
#include "tests/site_fixture.h"

extern "C" char** environ;

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kDay = 1440 * kMinute;

class HousekeepingRunTest : public ::testing::Test, protected SiteFixture {
 protected:
  // Logs are kept two days rather than the default five, so the purge is seen to follow the
  // configured age.
  HousekeepingRunTest() { keys_["hold_log"] = "2"; }

  // A file (relative to the test directory) last written age seconds ago.
  void make_file(const std::string& rel, int64_t age) {
    write_text_file(dir_.file(rel), "x\n");
    set_age(rel, age);
  }
  void set_age(const std::string& rel, int64_t age) {
    ASSERT_TRUE(set_file_age(dir_.file(rel), age)) << rel;
  }
  std::set<std::string> names(const std::string& rel) const {
    std::vector<std::string> v = list_dir(dir_.file(rel));
    return {v.begin(), v.end()};
  }
  // The old and young entries of all three directories; the ages straddle the limits with a
  // minute to spare each way, so the test does not depend on how long a run takes.
  void populate() {
    make_file("sounds/old.wav", 6 * kMinute);
    make_file("sounds/OLD.WAV", 6 * kMinute);
    make_file("sounds/young.wav", 4 * kMinute);
    make_file("sounds/old.txt", 10 * kDay);
    make_file("pages/old.html", 6 * kMinute);
    make_file("pages/.old", 6 * kMinute);
    make_file("pages/young.html", 4 * kMinute);
    make_dirs(dir_.file("pages/sub"));
    set_age("pages/sub", 6 * kMinute);
    make_file("logs/logTTS20000101.txt", 2 * kDay + kMinute);
    make_file("logs/notes", 2 * kDay + kMinute);
    make_file("logs/logTTS20000103.txt", 2 * kDay - kMinute);
  }
  // The day's log as the process names it (the runs use UTC).
  static std::string todays_log() {
    time_t now = ::time(nullptr);
    struct tm tm;
    gmtime_r(&now, &tm);
    char name[64];
    std::snprintf(name, sizeof name, "logTTS%04d%02d%02d.txt", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday);
    return name;
  }
};

TEST_F(HousekeepingRunTest, RunStoppingBeforeStartUpDeletesNothing) {
  populate();
  keys_.erase("code");  // the run ends at the code check, before start-up
  write_config();
  const std::set<std::string> sounds = names("sounds"), pages = names("pages"),
                              logs = names("logs");
  ProcResult r = run(args());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("No Language CODE description...\n"), std::string::npos);
  EXPECT_EQ(r.out.find("Deleting file"), std::string::npos);
  EXPECT_EQ(names("sounds"), sounds);
  EXPECT_EQ(names("pages"), pages);
  EXPECT_EQ(names("logs"), logs);
}

TEST_F(HousekeepingRunTest, FailedStartUpStillPurgesAndKeepsTheDaysLog) {
  populate();
  // The day's log was last written days ago by an earlier run; this run appends to it, so it
  // is young again when the purge comes.
  const std::string today = todays_log();
  make_file("logs/" + today, 3 * kDay);
  write_config();
  ProcResult r = run(args());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Can't initialize Quorva TTS server ...\n"), std::string::npos);
  EXPECT_EQ(names("sounds"), (std::set<std::string>{"young.wav", "old.txt"}));
  EXPECT_EQ(names("pages"), (std::set<std::string>{"young.html", "sub"}));
  EXPECT_EQ(names("logs"), (std::set<std::string>{"logTTS20000103.txt", today}));
  EXPECT_NE(read_text_file(dir_.file("logs/" + today)).find("Can't initialize"),
            std::string::npos);
  for (const char* name : {"old.wav", "OLD.WAV", "old.html", ".old", "sub",
                           "logTTS20000101.txt", "notes"}) {
    EXPECT_NE(r.out.find("Deleting file = [" + std::string(name) + "] - "), std::string::npos)
        << name;
  }
  EXPECT_EQ(r.out.find("Deleting file = [" + today), std::string::npos);
}

// Several runs at once over the same directories, each purging what the others purge too.
TEST_F(HousekeepingRunTest, ConcurrentRunsPurgeTheSameDirectories) {
  constexpr int kFiles = 2000;
  for (int i = 0; i < kFiles; ++i) {
    make_file("sounds/s" + std::to_string(i) + ".wav", 10 * kMinute);
    make_file("pages/p" + std::to_string(i) + ".html", 10 * kMinute);
  }
  make_file("sounds/young.wav", kMinute);
  write_config();

  // posix_spawn rather than fork from a test with threads; output goes to files.
  constexpr int kRuns = 3;
  std::vector<std::string> argv = target_command(args());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  // This process's environment (Wine's variables when the program is a Windows one) in UTC.
  std::string tz = "TZ=UTC";
  std::vector<char*> envp = {tz.data()};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "TZ=", 3) != 0) envp.push_back(*e);
  }
  envp.push_back(nullptr);
  pid_t pids[kRuns];
  for (int i = 0; i < kRuns; ++i) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string out = dir_.file("out" + std::to_string(i));
    const std::string err = dir_.file("err" + std::to_string(i));
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(posix_spawn(&pids[i], cargv[0], &fa, nullptr, cargv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&fa);
  }
  for (int i = 0; i < kRuns; ++i) {
    int st = 0;
    ASSERT_EQ(waitpid(pids[i], &st, 0), pids[i]);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "run " << i;
    // Nothing on standard error: no sanitizer report, no complaint about vanished files.
    EXPECT_EQ(read_text_file(dir_.file("err" + std::to_string(i))), "") << "run " << i;
  }
  EXPECT_EQ(names("sounds"), (std::set<std::string>{"young.wav"}));
  EXPECT_TRUE(names("pages").empty());
}

// purge_interval from the configuration: the first run purges, the next one within the
// interval leaves what became old since; neither prints or counts the purge records, and
// without the key no file of the system's own is left anywhere (the other tests' exact sets).
TEST_F(HousekeepingRunTest, PurgeIntervalKeyLetsRunsSkipRecentPurges) {
  adopt_left_processes();
  keys_["purge_interval"] = "3600";
  write_config();
  make_file("pages/first.html", 6 * kMinute);
  ProcResult r = run(args());
  wait_left_processes();
  EXPECT_FALSE(names("pages").count("first.html")) << r.out;
  make_file("pages/second.html", 6 * kMinute);
  r = run(args());
  EXPECT_FALSE(left_process_running()) << "a purge started within the interval";
  EXPECT_EQ(r.out.find("Deleting file"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(".quorva"), std::string::npos) << r.out;
  EXPECT_TRUE(names("pages").count("second.html"));
  // An interval of 0 is every run's purge again.
  keys_["purge_interval"] = "0";
  write_config();
  r = run(args());
  EXPECT_NE(r.out.find("Deleting file = [second.html] - "), std::string::npos) << r.out;
}

// With purge_interval, the run that finds a purge due leaves it to a detached process: the run
// has exited, its console closed, while the purge still waits for the sounds and logs
// directories (held shared here, as a writer holds them); the purge then skips those two, says
// so in the day's log after the run's own lines, and purges the pages. The slot lock a front end
// hands its run does not live on in the purge.
TEST_F(HousekeepingRunTest, PurgeDueIsLeftToADetachedProcess) {
  if (target_windows()) GTEST_SKIP() << "Windows purges inline";
  adopt_left_processes();
  keys_["purge_interval"] = "60";
  write_config();
  make_file("sounds/old.wav", 6 * kMinute);
  make_file("pages/old.html", 6 * kMinute);
  const std::string slot = dir_.file("run-slot-0");
  write_text_file(slot, "");
  const int slot_fd = ::open(slot.c_str(), O_RDWR);  // inherited by the run, as a front end's
  ASSERT_GE(slot_fd, 0);
  ASSERT_EQ(::flock(slot_fd, LOCK_EX), 0);
  int held[2];
  const char* held_dirs[2] = {"sounds", "logs"};
  for (int i = 0; i < 2; ++i) {
    held[i] = ::open(dir_.file(held_dirs[i]).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held[i], 0);
    ASSERT_EQ(::flock(held[i], LOCK_SH), 0);
  }
  const ProcResult r = run(args());
  ::close(slot_fd);
  EXPECT_EQ(r.status, 0) << r.out;  // no pack: the run ends after start-up, and purges
  EXPECT_TRUE(left_process_running()) << "the run waited for its purge";
  EXPECT_EQ(r.out.find("Deleting file"), std::string::npos) << r.out;
  // The slot is free while the purge goes on.
  const int again = ::open(slot.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_EQ(::flock(again, LOCK_EX | LOCK_NB), 0) << "the purge holds the run's slot";
  ::close(again);
  wait_left_processes();
  for (int fd : held) ::close(fd);

  EXPECT_TRUE(names("sounds").count("old.wav"));
  EXPECT_FALSE(names("pages").count("old.html"));
  const std::string logged = host_text(read_text_file(dir_.file("logs/" + todays_log())));
  const size_t run_end = logged.find("Can't initialize");
  ASSERT_NE(run_end, std::string::npos) << logged;
  for (const char* d : held_dirs) {
    const std::string skipped =
        "Purge of [" + target_path(dir_.file(d)) + "/] skipped: the directory is locked";
    EXPECT_GT(logged.find(skipped), run_end) << d << "\n" << logged;
  }
}

// A run with a status channel whose purge is detached: the detached process, which has none
// of the run's descriptors, writes nothing where the channel's number led (here the day's log
// it opens again takes that number), and says its skips in the log as lines of the log.
TEST_F(HousekeepingRunTest, ADetachedPurgeWritesNothingOnTheChannel) {
  if (target_windows()) GTEST_SKIP() << "Windows has no status channel";
  adopt_left_processes();
  keys_["purge_interval"] = "60";
  write_config();
  make_file("sounds/old.wav", 6 * kMinute);
  const std::string channel = dir_.file("channel");
  write_text_file(channel, "");
  // The lowest number the detached process opens first, as a front end's pipe may have.
  const int saved = ::fcntl(3, F_DUPFD_CLOEXEC, 10);
  const int fd = ::open(channel.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  if (fd != 3) {
    ASSERT_EQ(::dup2(fd, 3), 3);
    ::close(fd);
  }
  const int held = ::open(dir_.file("sounds").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_SH), 0);
  const ProcResult r = run_process(args(), {"TZ=UTC", "QUORVA_STATUS_FD=3"});
  ::close(3);
  if (saved >= 0) {
    ::dup2(saved, 3);
    ::close(saved);
  }
  wait_left_processes();
  ::close(held);
  EXPECT_EQ(r.err, "");
  const std::string logged = host_text(read_text_file(dir_.file("logs/" + todays_log())));
  EXPECT_EQ(logged.find('\t'), std::string::npos) << logged;
  EXPECT_NE(logged.find("skipped: the directory is locked"), std::string::npos) << logged;
  const std::string lines = read_text_file(channel);
  EXPECT_NE(lines.find("CANNOT_INITIALIZE\tERR\t"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("PURGE_LOCKED"), std::string::npos) << lines;
}

// A record that cannot be kept (a directory at its name) means a purge by every run: that one
// stays in the run, so that such runs do not leave a purging process each.
TEST_F(HousekeepingRunTest, UnusableRecordKeepsThePurgeInTheRun) {
  adopt_left_processes();
  keys_["purge_interval"] = "60";
  write_config();
  make_dirs(dir_.file("sounds/.quorva-last-purge-wav-5"));
  make_file("sounds/old.wav", 6 * kMinute);
  const ProcResult r = run(args());
  EXPECT_FALSE(left_process_running());
  EXPECT_NE(r.out.find("Deleting file = [old.wav] - "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("cannot be kept"), std::string::npos) << r.out;
}

// A site prepared by a run as root (as scripts/serve runs the demo first) and then served as
// the site user: the site script gives that user the output directories with everything in
// them, so its runs update the purge records and the day's log that root's run left, purge as
// ever, and no other account can open the directories (and so hold their locks).
TEST_F(HousekeepingRunTest, SiteUserTakesOverWhatARootRunLeft) {
  if (::geteuid() != 0 || target_windows()) GTEST_SKIP() << "needs root to be two accounts";
  adopt_left_processes();
  keys_["purge_interval"] = "60";
  write_config();
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  ProcResult r = run(args());  // as root: it leaves its log and records behind
  const std::string log = "logs/" + todays_log();
  ASSERT_TRUE(file_exists(dir_.file(log))) << r.out;
  ASSERT_TRUE(file_exists(dir_.file("sounds/.quorva-last-purge-wav-5"))) << r.out;
  const ProcResult grant = run_process(
      {"/bin/bash", "-c", "source \"$1\" && site_grant_outputs \"$2\"", "grant",
       quorva_source_dir() + "/web/site.sh", dir_.path()});
  ASSERT_EQ(grant.status, 0) << grant.out << grant.err;
  for (const char* rec : {"sounds/.quorva-last-purge-wav-5", "pages/.quorva-last-purge--5",
                          "logs/.quorva-last-purge--2880"}) {
    set_age(rec, 2 * kMinute);  // the next purge is due
  }
  make_file("sounds/old.wav", 6 * kMinute);
  make_file("pages/old.html", 6 * kMinute);
  std::vector<std::string> as_site = {"/usr/bin/setpriv", "--reuid=www-data", "--regid=www-data",
                                      "--init-groups", "--"};
  for (const std::string& a : args()) as_site.push_back(a);
  r = run(as_site);
  wait_left_processes();
  EXPECT_EQ(r.out.find("Unable to open log file"), std::string::npos) << r.out;
  EXPECT_EQ(names("sounds").count("old.wav"), 0u) << r.out;
  EXPECT_EQ(names("pages").count("old.html"), 0u) << r.out;
  const std::string logged = read_text_file(dir_.file(log));
  EXPECT_EQ(logged.find("cannot be kept"), std::string::npos) << logged;
  EXPECT_NE(logged.find("Can't initialize"), logged.rfind("Can't initialize")) << "both runs logged";
  // Another account can open none of the three.
  for (const char* d : {"sounds", "pages", "logs"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(::open(dir_.file(d).c_str(), O_RDONLY | O_DIRECTORY) < 0 && errno == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << d << " can be opened by nobody";
  }
}

}  // namespace

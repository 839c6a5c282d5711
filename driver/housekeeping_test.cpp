// The purge of old files on real directories (times set on the files, the clock fixed), its
// console lines byte for byte, concurrent purges, and the shutdown that ends every run.
#include "driver/housekeeping.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/cfg.h"
#include "config/log.h"
#include "config/messages.h"
#include "config/run_context.h"
#include "langpack/language_table.h"
#include "platform/platform.h"
#include "platform/test_clock.h"

namespace {

// Tue Dec 01 09:05:07 2026 UTC: a day below ten shows the zero padding of the date.
constexpr int64_t kNow = 1796115907;

// Standard output redirected to a file for the lifetime of the object.
class StdoutCapture {
 public:
  StdoutCapture() {
    std::fflush(stdout);
    std::string templ = (std::filesystem::temp_directory_path() / "hk_out_XXXXXX").string();
    fd_ = ::mkstemp(templ.data());
    path_ = templ;
    saved_ = ::dup(1);
    ::dup2(fd_, 1);
  }
  ~StdoutCapture() {
    restore();
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  // Everything written since the start; the console is back to normal afterwards.
  std::string text() {
    restore();
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    ::dup2(saved_, 1);
    ::close(saved_);
    saved_ = -1;
  }
  int fd_ = -1;
  int saved_ = -1;
  std::string path_;
};

class PurgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    test_clock_set(kNow);
    run_.log.now = test_clock;
    std::string templ = (std::filesystem::temp_directory_path() / "hk_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    root_ = templ + "/";
  }
  void TearDown() override {
    if (saved_tz_) ::setenv("TZ", saved_tz_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    ::nftw(
        root_.c_str(),
        [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); },
        16, FTW_DEPTH | FTW_PHYS);
  }
  // A directory below the root, with its trailing separator.
  std::string make_dir(const std::string& rel) {
    std::string path = root_ + rel;
    EXPECT_EQ(::mkdir(path.c_str(), 0755), 0) << path;
    return path + "/";
  }
  // A file last written age_seconds before kNow.
  static void make_file(const std::string& path, int64_t age_seconds) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    set_age(path, age_seconds);
  }
  static void set_age(const std::string& path, int64_t age_seconds) {
    time_t t = static_cast<time_t>(kNow - age_seconds);
    struct timespec ts[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW), 0) << path;
  }
  static std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      out.insert(e.path().filename().string());
    }
    return out;
  }
  static std::string line_for(const std::string& name) {
    return "Deleting file = [" + name + "] - Tue Dec 01 09:05:07 2026\n\n";
  }

  std::string root_;
  std::optional<std::string> saved_tz_;
  RunContext run_;
  LanguageTable languages_;
};

// The run and the web front end's purge of a full sounds directory read hold alike.
TEST(HoldMinutes, MissingOrNotAboveZeroIsTheDefault) {
  struct Case {
    std::optional<std::string> text;
    bool given;
    int32_t minutes;
  } cases[] = {{std::nullopt, false, HOLD_DEFAULT_MINUTES}, {"0", false, HOLD_DEFAULT_MINUTES},
               {"-3", false, HOLD_DEFAULT_MINUTES},   {"abc", false, HOLD_DEFAULT_MINUTES},
               {"60", true, 60},                      {"1", true, 1}};
  for (const Case& c : cases) {
    int32_t minutes = -1;
    EXPECT_EQ(tts_hold_minutes(c.text, &minutes), c.given) << c.text.value_or("(none)");
    EXPECT_EQ(minutes, c.minutes) << c.text.value_or("(none)");
  }
}

TEST_F(PurgeTest, WavPatternDeletesOnlyOldSoundsInAnyCase) {
  const std::string dir = make_dir("sounds");
  struct {
    const char* name;
    int64_t age;
  } files[] = {
      {"old.wav", 1000},   {"OLD2.WAV", 1000},  {"mixed.Wav", 1000}, {".wav", 1000},
      {"young.wav", 10},   {"old.txt", 1000},   {"wav", 1000},       {"old.wav.bak", 1000},
      {"old_wav", 1000},
  };
  for (const auto& f : files) make_file(dir + f.name, f.age);
  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*.wav"), 4);
  EXPECT_EQ(names_in(dir),
            (std::set<std::string>{"young.wav", "old.txt", "wav", "old.wav.bak", "old_wav"}));
  const std::string text = out.text();
  for (const char* gone : {"old.wav", "OLD2.WAV", "mixed.Wav", ".wav"}) {
    EXPECT_NE(text.find(line_for(gone)), std::string::npos) << gone;
  }
  EXPECT_EQ(text.size(), line_for("old.wav").size() + line_for("OLD2.WAV").size() +
                             line_for("mixed.Wav").size() + line_for(".wav").size());
}

// On POSIX a "\\" inside an entry's name is part of the name: the purge deletes the old entry
// it listed, never the young file that the name would reach were it a separator.
TEST_F(PurgeTest, NameWithABackslashIsTheEntryItself) {
  const std::string dir = make_dir("sounds");
  make_dir("sounds/sub");
  make_file(dir + "sub\\old.wav", 1000);
  make_file(dir + "sub/old.wav", 10);
  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*.wav"), 1);
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"sub"}));
  EXPECT_EQ(names_in(dir + "sub"), (std::set<std::string>{"old.wav"}));
}

TEST_F(PurgeTest, AgeTestIsStrictOnAbsoluteTimes) {
  const std::string dir = make_dir("sounds");
  make_file(dir + "a299.wav", 299);
  make_file(dir + "a300.wav", 300);
  make_file(dir + "a301.wav", 301);
  make_file(dir + "future.wav", -3600);
  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*.wav"), 1);
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"a299.wav", "a300.wav", "future.wav"}));
  EXPECT_EQ(out.text(), line_for("a301.wav"));

  // The same files seen from another time zone: absolute times, the same verdict.
  ::setenv("TZ", "CST6", 1);  // six hours west of UTC, no tables needed
  ::tzset();
  set_age(dir + "a300.wav", 300);
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*.wav"), 0);
  test_clock_set(kNow + 1);  // now a300.wav is 301 seconds old
  StdoutCapture out2;
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*.wav"), 1);
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"a299.wav", "future.wav"}));
  // Only the printed date is local: 03:05:08 six hours west.
  EXPECT_EQ(out2.text(), "Deleting file = [a300.wav] - Tue Dec 01 03:05:08 2026\n\n");
}

TEST_F(PurgeTest, StarPatternTakesEveryOldEntryAndKeepsSubdirectories) {
  const std::string dir = make_dir("pages");
  for (const char* name : {"page1.html", "RESULT.VXML", ".hidden", "noext", "logTTS20261120.txt",
                           "sound9.wav"}) {
    make_file(dir + name, 400);
  }
  make_file(dir + "young.html", 100);
  make_dir("pages/empty_sub");
  make_dir("pages/full_sub");
  make_file(dir + "full_sub/inner.html", 400);
  set_age(dir + "empty_sub", 400);
  set_age(dir + "full_sub", 400);
  make_dir("pages/young_sub");
  set_age(dir + "young_sub", 100);

  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*"), 8);
  // Old subdirectories were printed and counted, and stay, the empty one included; the purge
  // does not look inside them.
  EXPECT_EQ(names_in(dir),
            (std::set<std::string>{"young.html", "empty_sub", "full_sub", "young_sub"}));
  EXPECT_EQ(names_in(dir + "full_sub"), (std::set<std::string>{"inner.html"}));
  const std::string text = out.text();
  for (const char* name : {"page1.html", "RESULT.VXML", ".hidden", "noext", "logTTS20261120.txt",
                           "sound9.wav", "empty_sub", "full_sub"}) {
    EXPECT_NE(text.find(line_for(name)), std::string::npos) << name;
  }
  // "." and ".." are as old as anything here, and are never printed.
  EXPECT_EQ(text.find("[.]"), std::string::npos);
  EXPECT_EQ(text.find("[..]"), std::string::npos);
}

TEST_F(PurgeTest, NothingToDoIsSilent) {
  const std::string dir = make_dir("empty");
  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, root_ + "missing/", 5, "*"), 0);
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*"), 0);
  make_file(dir + "young.wav", 5);
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*.wav"), 0);
  EXPECT_EQ(out.text(), "");
}

// A listing that fails once the directory is locked (it vanished, the system ran out of
// descriptors): its old files stay, and the skipped purge is reported once with its reason.
bool list_fails(const PlatDirLock&, const std::string&, const char*, PlatDirFn, void*,
                std::string* err) {
  *err = "Too many open files";
  return false;
}

TEST_F(PurgeTest, FailedListingIsReportedOnceWithItsReason) {
  const std::string dir = make_dir("sounds");
  make_file(dir + "old.wav", 1000);
  PurgeListing failing;
  failing.list_locked = list_fails;
  Statuses statuses;
  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*.wav", &statuses, failing), 0);
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0].message, MSG_PURGE_LIST_FAILED);
  EXPECT_EQ(statuses[0].level, TTS_LL_WARN);
  EXPECT_EQ(statuses[0].file, dir);
  EXPECT_EQ(statuses[0].reason, "Too many open files");
  EXPECT_TRUE(std::filesystem::exists(dir + "old.wav"));

  // A caller that takes no statuses finds it in the log.
  Log log;
  std::string text;
  log.level = TTS_LL_WARN;
  log.copy = &text;
  tts_purge_old_files(log, dir, 5, "*.wav", nullptr, failing);
  EXPECT_NE(text.find("[WARN] WARNING !! Purge of [" + dir +
                      "] skipped: the directory cannot be listed\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[WARN] Reason: Too many open files\n"), std::string::npos) << text;
}

TEST_F(PurgeTest, DirectoryWithoutFinalSeparator) {
  const std::string dir = make_dir("sounds");
  make_file(dir + "old.wav", 1000);
  make_file(root_ + "soundsold.wav", 1000);  // what plain concatenation would hit
  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, root_ + "sounds", 5, "*.wav"), 1);
  EXPECT_TRUE(names_in(dir).empty());
  EXPECT_TRUE(std::filesystem::exists(root_ + "soundsold.wav"));
}

// Paths of 1000 characters or more are left alone: a directory whose joined pattern reaches
// the limit lists nothing, and an entry whose path reaches it is skipped without a line.
TEST_F(PurgeTest, OverlongPathsAreSkipped) {
  std::string dir = root_;
  // Nested directories up to a length of exactly 990 characters (with the final separator);
  // each level takes its name and one separator.
  while (dir.size() < 990) {
    size_t remaining = 990 - dir.size();
    size_t level = remaining <= 201 ? remaining : (remaining - 201 < 2 ? 199 : 201);
    ASSERT_EQ(::mkdir((dir + std::string(level - 1, 'd')).c_str(), 0755), 0);
    dir += std::string(level - 1, 'd') + "/";
  }
  ASSERT_EQ(dir.size(), 990u);
  make_file(dir + "12345.wav", 1000);   // path of 999 characters
  make_file(dir + "123456.wav", 1000);  // path of 1000 characters
  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*.wav"), 1);
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"123456.wav"}));
  EXPECT_EQ(out.text(), line_for("12345.wav"));
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, std::string(10, '*').c_str()), 0);  // 1000 joined
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"123456.wav"}));
}

TEST_F(PurgeTest, EmptyDirectoryTextIsNeverPurged) {
  const std::string dir = make_dir("cwd");
  make_file(dir + "old.wav", 1000);
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  EXPECT_EQ(tts_purge_old_files(run_.log, "", 5, "*"), 0);
  std::filesystem::current_path(saved);
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"old.wav"}));
}

// Two purges of one directory at the same time: each file goes once, the loser's failed
// deletion stays silent, and neither purge trips over the other.
TEST_F(PurgeTest, ConcurrentPurgesOfOneDirectory) {
  const std::string dir = make_dir("shared");
  constexpr int kFiles = 3000;
  for (int i = 0; i < kFiles; ++i) make_file(dir + "s" + std::to_string(i) + ".wav", 1000);
  make_file(dir + "young.wav", 1);
  int counts[2] = {0, 0};
  StdoutCapture out;
  std::thread a([&] { counts[0] = tts_purge_old_files(run_.log, dir, 5, "*.wav"); });
  std::thread b([&] { counts[1] = tts_purge_old_files(run_.log, dir, 5, "*"); });
  a.join();
  b.join();
  const std::string text = out.text();
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"young.wav"}));
  EXPECT_LE(counts[0], kFiles);
  EXPECT_LE(counts[1], kFiles);
  EXPECT_GE(counts[0] + counts[1], kFiles);
  // Every line printed whole.
  size_t lines = 0;
  for (size_t p = text.find("Deleting file = ["); p != std::string::npos;
       p = text.find("Deleting file = [", p + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, static_cast<size_t>(counts[0] + counts[1]));
}

// Another purge (an exclusive lock) or someone else holding a shared lock beyond a writer's
// rename: the purge leaves the directory alone rather than check ages that a rename may be
// changing; the shared lock that is no writer's is told in the log. A writer's shared lock
// held only for its rename is waited out.
TEST_F(PurgeTest, LeavesADirectoryBeingWrittenOrPurged) {
  const std::string dir = make_dir("busy");
  make_file(dir + "old.wav", 1000);
  const int32_t saved_level = run_.log.level;
  run_.log.level = TTS_LL_INFO;
  std::string logged;
  run_.log.copy = &logged;
  const std::string skipped = "2026/12/01 09:05:07 [INFO] Purge of [" + dir +
                              "] skipped: the directory is locked by another process\n";
  for (bool exclusive : {false, true}) {
    logged.clear();
    PlatDirLock other;
    ASSERT_EQ(plat_lock_dir(dir, exclusive, 0, &other), PlatLock::kTaken);
    StdoutCapture out;
    EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*"), 0);
    EXPECT_EQ(out.text().find("Deleting"), std::string::npos);
    EXPECT_EQ(logged, exclusive ? "" : skipped) << exclusive;
    plat_unlock_dir(&other);
  }
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"old.wav"}));
  logged.clear();
  PlatDirLock writer;
  ASSERT_EQ(plat_lock_dir(dir, false, 0, &writer), PlatLock::kTaken);
  std::thread rename_done([&] {
    ::usleep(20 * 1000);
    plat_unlock_dir(&writer);
  });
  StdoutCapture out;
  EXPECT_EQ(tts_purge_old_files(run_.log, dir, 5, "*"), 1);
  rename_done.join();
  EXPECT_TRUE(names_in(dir).empty());
  EXPECT_EQ(logged, "");
  run_.log.copy = nullptr;
  run_.log.level = saved_level;
}

// The shutdown that ends a run: log and configuration closed, the three
// directories purged with their ages and patterns, the language table released.
class ShutdownTest : public PurgeTest {
 protected:
  void SetUp() override { PurgeTest::SetUp(); }
  void TearDown() override { PurgeTest::TearDown(); }
  static void write_cfg(const std::string& dir, const std::string& text) {
    std::ofstream(dir + "tts_quorva.cfg") << text;
  }
};

TEST_F(ShutdownTest, ClosesReleasesAndPurgesEachDirectory) {
  RunSettings& s = run_.settings;
  s.lpsounds = make_dir("sounds");
  s.res_dir = make_dir("pages");
  s.log_dir = make_dir("logs");
  s.config_dir = make_dir("cfg");
  s.hold = 5;
  s.hold_log = 5 * 1440;
  run_.log.level = TTS_LL_INFO;
  write_cfg(s.config_dir, "hold=5\n");
  ASSERT_EQ(tts_get_cfg_param(run_, "hold").value_or(""), "5");

  make_file(s.lpsounds + "old.wav", 301);
  make_file(s.lpsounds + "young.wav", 300);
  make_file(s.lpsounds + "old.txt", 100000);
  make_file(s.res_dir + "old.html", 301);
  make_file(s.res_dir + "young.html", 300);
  make_file(s.log_dir + "logTTS20261125.txt", 432001);
  make_file(s.log_dir + "logTTS20261126.txt", 432000);
  make_file(s.log_dir + "stray.wav", 432001);
  // The day's log: opened and written by the run, so it is as young as the clock.
  tts_open_log(run_.log, s.log_dir);
  tts_log(run_.log, TTS_LL_INFO, "before shutdown");
  const std::string todays_log = s.log_dir + "logTTS20261201.txt";
  set_age(todays_log, 0);

  Language lang;
  lang.id = 7;
  tts_append_language(languages_, std::move(lang));
  ASSERT_EQ(tts_language_count(languages_), 1u);

  StdoutCapture out;
  tts_shutdown(run_, languages_);
  // Lines logged after the shutdown reach the console only.
  tts_log(run_.log, TTS_LL_INFO, "after shutdown");
  const std::string text = out.text();

  EXPECT_EQ(tts_language_count(languages_), 0u);
  EXPECT_EQ(names_in(s.lpsounds), (std::set<std::string>{"young.wav", "old.txt"}));
  EXPECT_EQ(names_in(s.res_dir), (std::set<std::string>{"young.html"}));
  EXPECT_EQ(names_in(s.log_dir),
            (std::set<std::string>{"logTTS20261126.txt", "logTTS20261201.txt"}));
  std::ifstream log(todays_log);
  std::stringstream log_text;
  log_text << log.rdbuf();
  EXPECT_NE(log_text.str().find("before shutdown"), std::string::npos);
  EXPECT_EQ(log_text.str().find("after shutdown"), std::string::npos);
  // Sounds, then pages, then logs.
  const size_t sound = text.find(line_for("old.wav"));
  const size_t page = text.find(line_for("old.html"));
  const size_t old_log = text.find(line_for("logTTS20261125.txt"));
  const size_t stray = text.find(line_for("stray.wav"));
  ASSERT_NE(sound, std::string::npos);
  ASSERT_NE(page, std::string::npos);
  ASSERT_NE(old_log, std::string::npos);
  ASSERT_NE(stray, std::string::npos);
  EXPECT_LT(sound, page);
  EXPECT_LT(page, old_log);
  EXPECT_LT(page, stray);

  // The configuration was released: the next lookup reads the file afresh.
  write_cfg(s.config_dir, "hold=9\n");
  EXPECT_EQ(tts_get_cfg_param(run_, "hold").value_or(""), "9");
}

// With purge_interval set, each directory is purged at most once in that many seconds; the
// records of the last purges never appear in the console lines or counts, also when the
// sounds and pages share one directory.
TEST_F(ShutdownTest, PurgeIntervalSkipsRecentlyPurgedDirectories) {
  RunSettings& s = run_.settings;
  s.lpsounds = make_dir("out");
  s.res_dir = s.lpsounds;
  s.log_dir = make_dir("logs");
  s.config_dir = make_dir("cfg");
  s.hold = 5;
  s.hold_log = 5 * 1440;
  s.purge_interval = 600;
  const auto shutdown_at = [this](int64_t now) {
    test_clock_set(now);
    StdoutCapture out;
    tts_shutdown(run_, languages_);
    return out.text();
  };
  make_file(s.lpsounds + "a.wav", 301);
  make_file(s.lpsounds + "a.html", 301);
  std::string text = shutdown_at(kNow);
  EXPECT_NE(text.find("[a.wav]"), std::string::npos);
  EXPECT_NE(text.find("[a.html]"), std::string::npos);
  // Planted after the purge: too soon for the next one.
  make_file(s.lpsounds + "b.wav", 301);
  make_file(s.lpsounds + "b.html", 301);
  text = shutdown_at(kNow + 599);
  EXPECT_EQ(text.find("Deleting"), std::string::npos) << text;
  text = shutdown_at(kNow + 600);
  EXPECT_NE(text.find("[b.wav]"), std::string::npos) << text;
  EXPECT_NE(text.find("[b.html]"), std::string::npos) << text;
  // A record older than hold is still never listed.
  text = shutdown_at(kNow + 100000);
  EXPECT_EQ(text.find(".quorva"), std::string::npos) << text;
  for (const std::string& name : names_in(s.lpsounds)) {
    EXPECT_EQ(name.rfind(".quorva-last-purge", 0), 0u) << name;
  }
}

// With an interval the directories are listed without their lock and the old entries deleted a
// few at a time under it: on random directories (more old entries than one step takes, young
// ones, subdirectories), the same lines in the same order, and the same entries left, as the
// purge that holds the lock throughout.
TEST_F(ShutdownTest, PurgeInStepsDoesWhatThePurgeUnderOneLockDoes) {
  std::mt19937 rng(30);
  for (int round = 0; round < 4; ++round) {
    std::string texts[2];
    std::set<std::string> left[2];
    std::vector<std::pair<std::string, int64_t>> entries;
    for (int i = 0, n = 50 + static_cast<int>(rng() % 200); i < n; ++i) {
      entries.emplace_back("e" + std::to_string(i) + (rng() % 2 ? ".wav" : ".html"),
                           static_cast<int64_t>(rng() % 3 == 0 ? rng() % 300 : 301 + rng() % 1000));
    }
    for (int interval = 0; interval < 2; ++interval) {
      const std::string tag = std::to_string(round) + "-" + std::to_string(interval);
      RunSettings& s = run_.settings;
      s.lpsounds = make_dir("sounds" + tag);
      s.res_dir = make_dir("pages" + tag);
      s.log_dir = make_dir("logs" + tag);
      s.config_dir = make_dir("cfg" + tag);
      s.hold = 5;
      s.hold_log = 5;
      s.purge_interval = interval ? 600 : 0;
      for (const auto& [name, age] : entries) {
        make_file(s.lpsounds + name, age);
        make_file(s.res_dir + name, age);
      }
      std::filesystem::create_directory(s.res_dir + "sub");
      set_age(s.res_dir + "sub", 1000);
      StdoutCapture out;
      tts_shutdown(run_, languages_);
      texts[interval] = out.text();
      for (const auto& [dir, kind] : {std::pair{s.lpsounds, "sounds/"}, {s.res_dir, "pages/"}}) {
        for (const std::string& name : names_in(dir)) {
          if (name.rfind(".quorva-last-purge", 0) != 0) left[interval].insert(kind + name);
        }
      }
    }
    EXPECT_NE(texts[0].find("Deleting"), std::string::npos);
    EXPECT_EQ(texts[1], texts[0]) << "round " << round;
    EXPECT_EQ(left[1], left[0]) << "round " << round;
  }
}

// The records a run writes are exempt by their exact names, whichever pass lists them: with
// sounds, pages and logs in one directory, the pages' "*" pass meets the logs' record (older
// than hold, as the logs are purged less often) and leaves it. Any other name, a caller's page
// that looks like a record or the record of an earlier hold, is an old entry like the rest.
TEST_F(ShutdownTest, ExemptsExactlyTheRecordsItWrites) {
  RunSettings& s = run_.settings;
  s.lpsounds = make_dir("out");
  s.res_dir = s.lpsounds;
  s.log_dir = s.lpsounds;
  s.config_dir = make_dir("cfg");
  s.hold = 5;
  s.hold_log = 7200;
  s.purge_interval = 600;
  const std::string own[] = {".quorva-last-purge-wav-5", ".quorva-last-purge--5",
                             ".quorva-last-purge--7200"};
  for (const std::string& name : own) make_file(s.lpsounds + name, 100000);
  for (const char* name : {".quorva-last-purge-keepme", ".quorva-last-purge-wav-10", "old.html"}) {
    make_file(s.lpsounds + name, 100000);
  }
  StdoutCapture out;
  tts_shutdown(run_, languages_);
  const std::string text = out.text();
  EXPECT_EQ(names_in(s.lpsounds), std::set<std::string>(std::begin(own), std::end(own)));
  for (const char* gone : {".quorva-last-purge-keepme", ".quorva-last-purge-wav-10", "old.html"}) {
    EXPECT_NE(text.find(line_for(gone)), std::string::npos) << gone;
  }
}

// A record the run cannot use, a directory, FIFO or link planted at its name or a file it may
// not write, does not stop the purge: the old sound goes, and the log says once why the record
// is not kept.
TEST_F(ShutdownTest, UnusableRecordStillPurgesAndIsLoggedOnce) {
  const std::string record_name = ".quorva-last-purge-wav-5";
  struct Case {
    const char* what;
    void (*plant)(const std::string& path);
    bool as_other_account;  // the record belongs to root, the run is nobody's
    const char* reason;
  } cases[] = {
      {"directory", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }, false,
       "Not a regular file"},
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false,
       "Not a regular file"},
      {"link", [](const std::string& p) { ASSERT_EQ(::symlink("elsewhere", p.c_str()), 0); },
       false, "Not a regular file"},
      {"another account's", [](const std::string& p) { make_file(p, 100000); }, true,
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.as_other_account && ::geteuid() != 0) {
      std::printf("skipped: %s record (needs root to own one)\n", c.what);
      continue;
    }
    RunSettings& s = run_.settings;
    const std::string name = std::string("sounds_") + std::to_string(&c - cases);
    s.lpsounds = make_dir(name);
    s.res_dir = make_dir(name + "_pages");
    s.log_dir = make_dir(name + "_logs");
    s.hold = 5;
    s.hold_log = 7200;
    s.purge_interval = 600;
    run_.log.level = TTS_LL_INFO;
    const std::string record = s.lpsounds + record_name;
    c.plant(record);
    set_age(record, 100000);
    make_file(s.lpsounds + "old.wav", 1000);
    const std::string expected = "[WARN] WARNING !! Purge record [" + record +
                                 "] cannot be kept: the directory is purged without it\n";
    const std::string reason = std::string("[WARN] Reason: ") + c.reason + "\n";
    const auto shutdown_logged = [this] {
      std::string logged;
      run_.log.copy = &logged;
      {
        StdoutCapture out;
        tts_shutdown(run_, languages_);
      }
      run_.log.copy = nullptr;
      return logged;
    };
    if (!c.as_other_account) {
      const std::string logged = shutdown_logged();
      EXPECT_EQ(names_in(s.lpsounds), std::set<std::string>{record_name});
      size_t lines = 0;
      for (size_t p = logged.find(expected); p != std::string::npos;
           p = logged.find(expected, p + 1)) {
        ++lines;
      }
      EXPECT_EQ(lines, 1u) << logged;
      EXPECT_NE(logged.find(expected + "2026/12/01 09:05:07 " + reason), std::string::npos)
          << logged;
      continue;
    }
    // The run as nobody, in a child: the directories are nobody's, the record root's.
    ASSERT_EQ(::chmod(root_.c_str(), 0711), 0);
    for (const std::string& d : {s.lpsounds, s.res_dir, s.log_dir}) {
      ASSERT_EQ(::chown(d.c_str(), 65534, 65534), 0);
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
      const std::string logged = shutdown_logged();
      if (::access((s.lpsounds + "old.wav").c_str(), F_OK) == 0) ::_exit(11);
      if (logged.find(expected) == std::string::npos) ::_exit(12);
      if (logged.find(expected, logged.find(expected) + 1) != std::string::npos) ::_exit(13);
      if (logged.find(reason) == std::string::npos) ::_exit(14);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no setuid, 11: not purged, 12: not logged, "
                                         "13: logged twice, 14: no reason";
  }
}

}  // namespace

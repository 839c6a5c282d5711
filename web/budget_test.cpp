// The run slots (shared by processes through flock) and the sounds directory's usage.
#include "web/budget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "explain/test_pack.h"

namespace web {
namespace {

TEST(RunSlot, AtMostMaxRunsAreHeldAndAReleasedOneIsFree) {
  TestPack dir;
  const std::string state = dir.file("logs");
  std::string err;
  {
    RunSlot a, b, c;
    EXPECT_TRUE(a.acquire(state, 2, &err)) << err;
    EXPECT_TRUE(b.acquire(state, 2, &err)) << err;
    EXPECT_FALSE(c.acquire(state, 2, &err));
    EXPECT_EQ(err, "");  // full, not broken
    // Another process sees the same slots taken.
    const pid_t pid = fork();
    if (pid == 0) {
      RunSlot d;
      std::string e;
      _exit(d.acquire(state, 2, &e) ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  RunSlot again;
  EXPECT_TRUE(again.acquire(state, 2, &err));  // released with their holders
  RunSlot broken;
  EXPECT_FALSE(broken.acquire(dir.file("no/such/dir"), 2, &err));
  EXPECT_NE(err.find("No such file"), std::string::npos) << err;
}

// A slot file that cannot be used is passed over and named; only when no slot was taken does
// the caller hear of a fault instead of a full house.
TEST(RunSlot, ABrokenSlotIsNamedAndHidesNoOther) {
  TestPack dir;
  const std::string state = dir.file("state");
  struct Case {
    const char* what;
    std::function<void()> plant;  // at run-slot-0 of the state directory
    std::string state_dir;
    int max_runs;
    bool taken;  // and so slot 1
    const char* says;
  } cases[] = {
      {"a link", [&] { std::filesystem::create_symlink(dir.file("elsewhere"), state + "/run-slot-0"); },
       state, 2, true, "run-slot-0: Too many levels of symbolic links"},
      {"a directory", [&] { std::filesystem::create_directory(state + "/run-slot-0"); }, state, 2,
       true, "run-slot-0: Is a directory"},
      {"a FIFO", [&] { mkfifo((state + "/run-slot-0").c_str(), 0600); }, state, 2, true,
       "run-slot-0: not a regular file"},
      {"the only slot broken", [&] { std::filesystem::create_directory(state + "/run-slot-0"); },
       state, 1, false, "run-slot-0: Is a directory"},
      {"no state directory", [] {}, dir.file("none"), 2, false, "No such file or directory"},
      {"a file as the directory", [&] { TestPack::put(dir.file("file"), "x"); }, dir.file("file"), 2,
       false, "Not a directory"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(state);
    std::filesystem::create_directories(state);
    c.plant();
    RunSlot slot;
    std::string err;
    EXPECT_EQ(slot.acquire(c.state_dir, c.max_runs, &err), c.taken) << c.what;
    EXPECT_EQ(err, c.says) << c.what;
    if (c.taken) {
      EXPECT_EQ(slot.index(), 1) << c.what;
    }
  }
}

TEST(SoundsUsage, CountsGeneratedSoundsOnly) {
  TestPack dir;
  const std::string sounds = dir.file("sounds");
  TestPack::put(sounds + "/sound1.wav", std::string(1000, 'x'));
  TestPack::put(sounds + "/soundabc.html.wav", std::string(24, 'x'));
  TestPack::put(sounds + "/other.wav", std::string(5000, 'x'));   // not ours
  TestPack::put(sounds + "/sound2.txt", std::string(5000, 'x'));  // not a sound
  std::filesystem::create_directory(sounds + "/sound3.wav");      // not a file
  SoundsUsage u;
  std::string err;
  ASSERT_TRUE(sounds_usage(sounds, &u, &err)) << err;
  EXPECT_EQ(u.files, 2);
  EXPECT_EQ(u.bytes, 1024);
  EXPECT_TRUE(sounds_have_room(u, 3, 1));
  EXPECT_FALSE(sounds_have_room(u, 2, 1));                        // count reached
  EXPECT_FALSE(sounds_have_room({1, 1024 * 1024}, 3, 1));        // size reached
  EXPECT_FALSE(sounds_usage(dir.file("none"), &u, &err));
}

// With an interval the count is kept in the state directory and served until it is that old;
// the recount after a purge is recorded at once. Without one, every call counts.
TEST(SoundsUsage, ARecentCountServesUntilItsIntervalIsOver) {
  TestPack dir;
  const std::string state = dir.file("state");
  const std::string sounds = dir.file("sounds");
  std::filesystem::create_directories(state);
  TestPack::put(sounds + "/sound1.wav", std::string(100, 'x'));
  SoundsUsage u;
  std::string err;
  ASSERT_TRUE(recent_sounds_usage(state, sounds, 60, &u, &err)) << err;
  EXPECT_EQ(u.files, 1);
  TestPack::put(sounds + "/sound2.wav", std::string(100, 'x'));
  ASSERT_TRUE(recent_sounds_usage(state, sounds, 60, &u, &err));
  EXPECT_EQ(u.files, 1);  // the recorded count
  ASSERT_TRUE(recent_sounds_usage(state, sounds, 0, &u, &err));
  EXPECT_EQ(u.files, 2);  // no interval: counted
  // Another sounds directory has a record of its own.
  const std::string other = dir.file("other");
  std::filesystem::create_directories(other);
  TestPack::put(other + "/sound9.wav", std::string(10, 'x'));
  ASSERT_TRUE(recent_sounds_usage(state, other, 60, &u, &err)) << err;
  EXPECT_EQ(u.bytes, 10);
  // A recount is recorded: later calls see it.
  ASSERT_TRUE(recount_sounds_usage(state, sounds, 60, &u, &err));
  TestPack::put(sounds + "/sound3.wav", std::string(100, 'x'));
  ASSERT_TRUE(recent_sounds_usage(state, sounds, 60, &u, &err));
  EXPECT_EQ(u.files, 2);
  // A record as old as the interval is counted anew.
  for (const auto& e : std::filesystem::directory_iterator(state)) {
    if (e.path().filename().string().rfind("sounds-usage-", 0) == 0 &&
        e.path().extension() != ".lock") {
      std::filesystem::last_write_time(
          e.path(), std::filesystem::last_write_time(e.path()) - std::chrono::seconds(61));
    }
  }
  ASSERT_TRUE(recent_sounds_usage(state, sounds, 60, &u, &err));
  EXPECT_EQ(u.files, 3);
  EXPECT_FALSE(recent_sounds_usage(state, dir.file("none"), 60, &u, &err));
}

}  // namespace
}  // namespace web

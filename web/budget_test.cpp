// The run slots (shared by processes through flock) and the sounds directory's usage.
#include "web/budget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <filesystem>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "explain/test_pack.h"
#include "web/web_limits.h"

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

class SoundsCount : public ::testing::Test {
 protected:
  SoundsCount() {
    std::filesystem::create_directories(state_);
    std::filesystem::create_directories(sounds_);
    lim_.max_files = 1000;
    lim_.max_mb = 1;
    lim_.interval = 60;
    lim_.hold_minutes = 10;
    lim_.busy_retry_after = 5;
  }
  // A sound of `bytes` last written `age` seconds ago.
  void sound(const std::string& name, size_t bytes, int age) {
    TestPack::put(sounds_ + name, std::string(bytes, 'x'));
    std::filesystem::last_write_time(sounds_ + name, std::filesystem::file_time_type::clock::now() -
                                                         std::chrono::seconds(age));
  }
  SoundsRoom reserve(int slot, int64_t bytes, int64_t now = std::time(nullptr)) {
    SoundsRoom room;
    std::string err;
    EXPECT_TRUE(sounds_reserve(state_, sounds_, lim_, slot, bytes, now, &room, &err)) << err;
    return room;
  }
  std::string record() {
    for (const auto& e : std::filesystem::directory_iterator(state_)) return e.path().string();
    return "";
  }
  TestPack dir_;
  std::string state_ = dir_.file("state");
  std::string sounds_ = dir_.file("sounds") + "/";
  SoundsLimits lim_;
};

constexpr int64_t KB = 1024;

// Runs in progress count with the size they reserved, and a finished run with what it wrote,
// without any listing in between: the cap holds within the one run that reached it.
TEST_F(SoundsCount, ReservationsAndWrittenSoundsKeepTheCountExact) {
  EXPECT_TRUE(reserve(0, 400 * KB).room);
  EXPECT_TRUE(reserve(1, 400 * KB).room);
  EXPECT_TRUE(reserve(2, 400 * KB).room);  // 800 KB before it: the one that passes the cap
  SoundsRoom full = reserve(3, 10 * KB);
  EXPECT_FALSE(full.room);
  EXPECT_EQ(full.retry_after, 5);  // only runs in progress: they end soon
  // Run 0 wrote less than it reserved; run 1 wrote nothing; the count follows.
  std::string err;
  ASSERT_TRUE(sounds_commit(state_, sounds_, 0, 1, 100 * KB, &err)) << err;
  ASSERT_TRUE(sounds_commit(state_, sounds_, 1, 0, 0, &err)) << err;
  EXPECT_TRUE(reserve(3, 10 * KB).room);  // 100 + 400 + 10 KB
  EXPECT_TRUE(reserve(1, 600 * KB).room);  // 1110 KB with it
  EXPECT_FALSE(reserve(0, 1).room);
  // A slot's own old reservation (of a run that died) does not count against its next run.
  EXPECT_TRUE(reserve(1, 600 * KB).room);
  // A count `interval` old owes a listing to the first caller that finds it so, who makes it
  // once its answer is sent; meanwhile every caller decides with the count as kept.
  const int64_t later = std::time(nullptr) + 60;
  const SoundsRoom owed = reserve(5, 1, later);
  EXPECT_FALSE(owed.room);
  EXPECT_EQ(owed.relist_since, later);
  EXPECT_EQ(reserve(6, 1, later).relist_since, 0);  // owed already
  // Run 2 writes its sound while the listing is made: the count has it on top of the listing.
  ASSERT_TRUE(sounds_commit(state_, sounds_, 2, 1, 400 * KB, &err)) << err;
  ASSERT_TRUE(sounds_relist(state_, sounds_, later, &err)) << err;
  // The listing corrected the count (nothing of run 0's sound is on disk) and kept the
  // reservations of runs still going (3 and 1: with run 2's sound 1010 KB).
  EXPECT_TRUE(reserve(0, 100 * KB, later).room);
  EXPECT_FALSE(reserve(4, 100 * KB, later).room);
  // A listing another caller took over is not taken.
  EXPECT_EQ(reserve(0, 100 * KB, later + 60).relist_since, later + 60);
  EXPECT_EQ(reserve(0, 100 * KB, later + 60 + WEB_COUNT_LISTING_OWED_SECONDS).relist_since,
            later + 60 + WEB_COUNT_LISTING_OWED_SECONDS);
  ASSERT_TRUE(sounds_relist(state_, sounds_, later + 60, &err)) << err;
  EXPECT_EQ(reserve(1, 1, later + 60 + WEB_COUNT_LISTING_OWED_SECONDS).relist_since, 0);
}

// A count exactly `interval` seconds old is listed anew; a younger one serves.
TEST_F(SoundsCount, ACountIntervalSecondsOldIsListedAgain) {
  lim_.max_files = 1;
  const int64_t now = std::time(nullptr);
  for (const int age : {59, 60}) {
    std::filesystem::remove_all(state_);
    std::filesystem::create_directories(state_);
    std::filesystem::remove_all(sounds_);
    std::filesystem::create_directories(sounds_);
    EXPECT_TRUE(reserve(0, 100, now - age).room);
    std::string err;
    ASSERT_TRUE(sounds_commit(state_, sounds_, 0, 0, 0, &err));  // counted: no sound
    sound("sound1.wav", 100, 0);
    const SoundsRoom room = reserve(0, 100, now);
    EXPECT_EQ(room.relist_since != 0, age >= 60) << "a count " << age << " s old";
    if (room.relist_since != 0) {
      ASSERT_TRUE(sounds_relist(state_, sounds_, room.relist_since, &err)) << err;
    }
    EXPECT_EQ(reserve(0, 100, now).room, age < 60) << "a count " << age << " s old";
  }
}

// Full: the sounds past hold are deleted (those alone), and when none is, the client is told to
// come back when the oldest will be.
TEST_F(SoundsCount, AFullDirectoryLosesOnlySoundsPastHold) {
  lim_.max_files = 2;
  sound("sound-old.wav", 10, 10 * 60 + 30);
  sound("sound-young.wav", 10, 9 * 60);
  lim_.interval = 0;
  SoundsRoom room = reserve(0, 100);
  EXPECT_TRUE(room.room);
  EXPECT_FALSE(std::filesystem::exists(sounds_ + "sound-old.wav"));
  EXPECT_TRUE(std::filesystem::exists(sounds_ + "sound-young.wav"));
  sound("sound-new.wav", 10, 30);
  std::string err;
  ASSERT_TRUE(sounds_relist(state_, sounds_, reserve(1, 100).relist_since, &err)) << err;
  room = reserve(1, 100);
  EXPECT_FALSE(room.room);
  EXPECT_NEAR(room.retry_after, 60 + 1, 1);  // sound-young passes hold in a minute
  EXPECT_TRUE(std::filesystem::exists(sounds_ + "sound-young.wav"));
  EXPECT_TRUE(std::filesystem::exists(sounds_ + "sound-new.wav"));
}

// The count's record: another process keeping its lock (no record yet), a directory that
// cannot be read, a record that cannot be used.
TEST_F(SoundsCount, WhenTheCountCannotBeUsed) {
  lim_.max_files = 1;
  EXPECT_TRUE(reserve(0, 100).room);  // makes the record
  const std::string path = record();
  ASSERT_FALSE(path.empty());
  std::filesystem::remove(path);
  sound("sound1.wav", 10, 0);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    flock(fd, LOCK_EX);
    (void)!write(ready[1], "x", 1);
    sleep(30);
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  SoundsRoom room = reserve(0, 100);
  EXPECT_FALSE(room.room);  // decided by a listing of its own: one sound, the limit
  EXPECT_NE(room.note.find("stayed locked"), std::string::npos) << room.note;
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);

  // A sounds directory that cannot be read lets the run go, which reports what it cannot write.
  SoundsRoom unread;
  std::string err;
  EXPECT_TRUE(sounds_reserve(state_, dir_.file("none") + "/", lim_, 0, 100, std::time(nullptr),
                             &unread, &err));
  EXPECT_TRUE(unread.room);
  EXPECT_NE(unread.note.find("No such file or directory"), std::string::npos) << unread.note;

  // A directory planted at the record's name is the state directory's fault.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  SoundsRoom planted;
  EXPECT_FALSE(sounds_reserve(state_, sounds_, lim_, 0, 100, std::time(nullptr), &planted, &err));
  EXPECT_NE(err.find("Is a directory"), std::string::npos) << err;
}

}  // namespace
}  // namespace web

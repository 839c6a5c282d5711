// The wildcard matcher and the directory listing: the names a pattern selects, the times the
// listing reports, and the fast paths of the listing agreeing with the general matcher.
#include "platform/platform.h"
#include "platform/platform_common.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The directory reads of the listing, as this test program links them: the system's own,
// until a test asks for every read after the first of a listing to fail.
namespace {
int g_dir_reads_before_failing = -1;  // -1: never fail
}  // namespace

#if defined(__linux__)
extern "C" ssize_t getdents64(int fd, void* buf, size_t n) {
  if (g_dir_reads_before_failing == 0) {
    errno = EIO;
    return -1;
  }
  if (g_dir_reads_before_failing > 0) --g_dir_reads_before_failing;
  return ::syscall(SYS_getdents64, fd, buf, n);
}
#endif

namespace {

TEST(WildcardMatch, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool expected;
  } cases[] = {
      // "*" takes every name, dot-files and the two dot entries included.
      {"*", "a", true},            {"*", ".hidden", true},       {"*", ".", true},
      {"*", "..", true},           {"*", "", true},              {"**", "x", true},
      // Suffix patterns, in any letter case on either side.
      {"*.wav", "a.wav", true},    {"*.wav", "A.WAV", true},     {"*.wav", "b.Wav", true},
      {"*.WAV", "c.wav", true},    {"*.wav", ".wav", true},      {"*.wav", "wav", false},
      {"*.wav", "a.wav.bak", false}, {"*.wav", "a.wa", false},   {"*.wav", "a_wav", false},
      {"*.wav", "a.wavx", false},  {"*.wav", "x.wav.wav", true},
      // "?" is exactly one character.
      {"?.txt", "a.txt", true},    {"?.txt", ".txt", false},     {"?.txt", "ab.txt", false},
      {"?", "", false},            {"*?", "", false},            {"*?", "z", true},
      // Backtracking over several stars.
      {"a*b*c", "aXbYc", true},    {"a*b*c", "abcab", false},    {"a*b*c", "abbbcc", true},
      {"*a", "aaa", true},         {"*ab", "aab", true},         {"*abc*", "xxabxabcx", true},
      {"log*.txt", "logTTS20261201.txt", true},                  {"log*.txt", "LOG.TXT", true},
      {"log*.txt", "blog.txt", false},
      // Literal patterns and the empty pattern.
      {"abc", "ABC", true},        {"abc", "abcd", false},       {"", "", true},
      {"", "a", false},
      // Only ASCII letters fold: bytes of 128 and above compare as they are.
      {"\xc9*", "\xe9x", false},   {"\xc9*", "\xc9x", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat_wildcard_match(c.pattern, c.name), c.expected)
        << "pattern [" << c.pattern << "] name [" << c.name << "]";
  }
}

// The atomic writer's temporary names: the prefix, 16 random hexadecimal digits, and the
// target's extension when it has a short one, so that a purge by extension takes a leftover.
TEST(TempName, CarriesOnlyAShortExtension) {
  struct Case {
    const char* target;
    const char* tail;
  } cases[] = {
      {"sound123.wav", ".wav"}, {"page.html", ".html"}, {"noext", ""}, {".hidden", ""},
      {"a.b.vxml", ".vxml"},    {"x.0123456789abcdef", ""}, {"x.0123456789abcde", ".0123456789abcde"},
  };
  const std::string prefix = PLAT_TEMP_PREFIX;
  for (const Case& c : cases) {
    const std::string name = plat_temp_name(c.target);
    ASSERT_EQ(name.size(), prefix.size() + 16 + std::strlen(c.tail)) << c.target;
    EXPECT_EQ(name.compare(0, prefix.size(), prefix), 0) << name;
    EXPECT_EQ(name.substr(prefix.size(), 16).find_first_not_of("0123456789abcdef"), std::string::npos)
        << name;
    EXPECT_EQ(name.substr(prefix.size() + 16), c.tail) << c.target;
  }
  EXPECT_NE(plat_temp_name("a.wav"), plat_temp_name("a.wav"));
}

// A fresh directory for one test, removed with its contents afterwards.
class ListDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "plat_list_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ + "/";
  }
  void TearDown() override {
    ::nftw(
        dir_.c_str(),
        [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); },
        16, FTW_DEPTH | FTW_PHYS);
  }
  // Creates a file last written at the given epoch time.
  void make_file(const std::string& name, int64_t mtime) {
    std::string path = dir_ + name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ::close(fd);
    set_mtime(name, mtime);
  }
  void set_mtime(const std::string& name, int64_t mtime) {
    struct timespec ts[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ + name).c_str(), ts, AT_SYMLINK_NOFOLLOW), 0) << name;
  }
  // name -> mtime of every listed entry.
  // With a lock, the listing goes through it (plat_list_locked_dir).
  std::map<std::string, int64_t> list(const std::string& dir, const char* pattern,
                                      bool* ok = nullptr, const PlatDirLock* lock = nullptr) {
    std::map<std::string, int64_t> out;
    const PlatDirFn add = [](const char* name, int64_t mtime, void* ctx) {
      auto& m = *static_cast<std::map<std::string, int64_t>*>(ctx);
      EXPECT_TRUE(m.emplace(name, mtime).second) << "listed twice: " << name;
    };
    bool r = lock ? plat_list_locked_dir(*lock, dir, pattern, add, &out)
                  : plat_list_dir(dir, pattern, add, &out);
    if (ok) *ok = r;
    return out;
  }

  std::string dir_;
};

TEST_F(ListDirTest, ReportsEachMatchingEntryWithItsTime) {
  make_file("a.wav", 1000000000);
  make_file("B.WAV", 1100000000);
  make_file("c.txt", 1200000000);
  make_file(".hidden", 1300000000);
  ASSERT_EQ(::mkdir((dir_ + "sub").c_str(), 0755), 0);
  set_mtime("sub", 1400000000);
  // A symbolic link reports its own time, and a dangling one is listed all the same.
  ASSERT_EQ(::symlink("missing-target", (dir_ + "link.wav").c_str()), 0);
  set_mtime("link.wav", 1500000000);

  std::map<std::string, int64_t> wav = list(dir_, "*.wav");
  EXPECT_EQ(wav, (std::map<std::string, int64_t>{
                     {"a.wav", 1000000000}, {"B.WAV", 1100000000}, {"link.wav", 1500000000}}));

  std::map<std::string, int64_t> all = list(dir_, "*");
  std::set<std::string> names;
  for (const auto& [name, mtime] : all) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{".hidden", "a.wav", "B.WAV", "c.txt", "sub",
                                          "link.wav"}));
  EXPECT_EQ(all["sub"], 1400000000);
  EXPECT_EQ(all[".hidden"], 1300000000);
}

// Through the directory's lock the listing is the same, and again the same when repeated.
TEST_F(ListDirTest, ListingThroughTheLockIsTheSame) {
  make_file("a.wav", 1000000000);
  make_file("b.txt", 1100000000);
  make_file(".hidden", 1200000000);
  PlatDirLock lock;
  ASSERT_EQ(plat_lock_dir(dir_, /*exclusive=*/true, /*wait_ms=*/0, &lock), PlatLock::kTaken);
  for (const char* pattern : {"*", "*.wav", "?.txt"}) {
    const std::map<std::string, int64_t> plain = list(dir_, pattern);
    EXPECT_FALSE(plain.empty()) << pattern;
    EXPECT_EQ(list(dir_, pattern, nullptr, &lock), plain) << pattern;
    EXPECT_EQ(list(dir_, pattern, nullptr, &lock), plain) << pattern;
  }
  plat_unlock_dir(&lock);
}

TEST_F(ListDirTest, MissingDirectoryAndBackslashSeparators) {
  bool ok = true;
  EXPECT_TRUE(list(dir_ + "nope/", "*", &ok).empty());
  EXPECT_FALSE(ok);
  // A file is not a directory.
  make_file("plain", 1000000000);
  list(dir_ + "plain", "*", &ok);
  EXPECT_FALSE(ok);

  // Configurations written with "\" reach the same directory.
  ASSERT_EQ(::mkdir((dir_ + "win").c_str(), 0755), 0);
  make_file("win/x.wav", 1000000000);
  std::string win = dir_ + "win\\";
  EXPECT_EQ(list(win, "*.WAV", &ok), (std::map<std::string, int64_t>{{"x.wav", 1000000000}}));
  EXPECT_TRUE(ok);
}

#if defined(__linux__)
// A read that fails part way through a listing, opened or through the lock, fails the listing
// with the system's reason; the entries of the reads before it were handed out.
TEST_F(ListDirTest, AReadErrorPartWayFailsTheListingWithItsReason) {
  // Enough entries that one read of the listing's buffer cannot hold them all.
  for (int i = 0; i < 400; ++i) {
    make_file("entry-with-a-long-name-" + std::to_string(i), 1000000000);
  }
  PlatDirLock lock;
  ASSERT_EQ(plat_lock_dir(dir_, /*exclusive=*/true, 1000, &lock), PlatLock::kTaken);
  for (const bool locked : {false, true}) {
    g_dir_reads_before_failing = 1;
    std::map<std::string, int64_t> got;
    const PlatDirFn add = [](const char* name, int64_t mtime, void* ctx) {
      static_cast<std::map<std::string, int64_t>*>(ctx)->emplace(name, mtime);
    };
    std::string err;
    const bool ok = locked ? plat_list_locked_dir(lock, dir_, "*", add, &got, &err)
                           : plat_list_dir(dir_, "*", add, &got, &err);
    g_dir_reads_before_failing = -1;
    EXPECT_FALSE(ok) << locked;
    EXPECT_EQ(err, "Input/output error") << locked;
    EXPECT_GT(got.size(), 0u) << locked;
    EXPECT_LT(got.size(), 400u) << locked;
  }
  plat_unlock_dir(&lock);
  EXPECT_EQ(list(dir_, "*").size(), 400u);
}
#endif

// The listing sorts patterns into fast forms; whatever the form, it must select exactly the
// names the general matcher selects.
TEST_F(ListDirTest, FastPathsAgreeWithMatcher) {
  const char* names[] = {"a.wav", "A.WAV", "x.wav.bak", ".wav", "wav", "log1.txt", "LOG2.TXT",
                         "blog.txt", "q", ".hidden", "ab.wa", "Z.Wav"};
  for (const char* n : names) make_file(n, 1000000000);
  const char* patterns[] = {"*", "**", "*.wav", "*.WAV", "*wav", "log*.txt", "?", "*.wa?",
                            "a*", "", "*.*", ".*", "q"};
  for (const char* pattern : patterns) {
    std::set<std::string> expected;
    for (const char* n : names) {
      if (plat_wildcard_match(pattern, n)) expected.insert(n);
    }
    std::set<std::string> got;
    for (const auto& [name, mtime] : list(dir_, pattern)) got.insert(name);
    EXPECT_EQ(got, expected) << "pattern [" << pattern << "]";
  }
}

// Enough long names that the listing needs several reads of the directory: every entry is
// reported once, none lost at the buffer boundaries.
TEST_F(ListDirTest, LargeDirectoryListedCompletely) {
  constexpr int kFiles = 6000;
  const std::string pad(120, 'p');
  for (int i = 0; i < kFiles; ++i) {
    make_file(pad + std::to_string(i) + ".wav", 1000000000 + i);
  }
  make_file("other.txt", 1000000000);
  std::map<std::string, int64_t> got = list(dir_, "*.wav");
  ASSERT_EQ(got.size(), static_cast<size_t>(kFiles));
  for (int i = 0; i < kFiles; ++i) {
    auto it = got.find(pad + std::to_string(i) + ".wav");
    ASSERT_NE(it, got.end()) << i;
    EXPECT_EQ(it->second, 1000000000 + i);
  }
}

// The files and directory locks share the listing's scratch directory.
using FileTest = ListDirTest;

std::string slurp(const std::string& path) {
  std::string out;
  EXPECT_TRUE(plat_read_file(path, &out)) << path;
  return out;
}

std::set<std::string> names_in(const std::string& dir) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.insert(e.path().filename());
  return out;
}

TEST_F(FileTest, AtomicWriteReplacesTheNameAndNeverWritesThroughIt) {
  const std::string target = dir_ + "page.html";
  // A second hard link to the old page, and a symbolic link planted at another name: the
  // writer replaces the names, so the other link and the link's target keep their bytes.
  { std::ofstream(target) << "old"; }
  ASSERT_EQ(::link(target.c_str(), (dir_ + "other").c_str()), 0);
  { std::ofstream(dir_ + "victim") << "victim"; }
  ASSERT_EQ(::symlink((dir_ + "victim").c_str(), (dir_ + "linked.wav").c_str()), 0);

  const PlatBytes parts[] = {{"he", 2}, {"", 0}, {"llo", 3}};
  std::string err;
  ASSERT_TRUE(plat_write_file_atomic(target, parts, 3, &err)) << err;
  ASSERT_TRUE(plat_write_file_atomic(dir_ + "linked.wav", "new", 3, &err)) << err;
  EXPECT_EQ(slurp(target), "hello");
  EXPECT_EQ(slurp(dir_ + "other"), "old");
  EXPECT_EQ(slurp(dir_ + "victim"), "victim");
  struct stat st;
  ASSERT_EQ(::lstat((dir_ + "linked.wav").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  // No temporary file stays behind.
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"page.html", "other", "victim", "linked.wav"}));
}

TEST_F(FileTest, PiecesAreWrittenInOrderHoweverMany) {
  // More pieces than one vectored write takes, empty ones among them, and one piece written
  // again and again (as a sound repeats a recording); on a pipe, whose writes stop short.
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back(i % 5 == 0 ? "" : std::to_string(i) + ",");
  const std::string again(70000, 'r');
  std::vector<PlatBytes> parts;
  std::string expected;
  for (size_t i = 0; i < texts.size(); ++i) {
    parts.push_back(PlatBytes{texts[i].data(), texts[i].size()});
    expected += texts[i];
    if (i % 1000 == 0) {
      parts.push_back(PlatBytes{again.data(), again.size()});
      expected += again;
    }
  }
  std::string err;
  ASSERT_TRUE(plat_write_file_atomic(dir_ + "many.wav", parts.data(), parts.size(), &err)) << err;
  EXPECT_EQ(slurp(dir_ + "many.wav"), expected);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::string read_back;
  std::thread reader([&] {
    char chunk[4096];
    for (ssize_t r; (r = ::read(fds[0], chunk, sizeof chunk)) > 0;) read_back.append(chunk, static_cast<size_t>(r));
  });
  PlatFile out;
  out.fd = fds[1];
  EXPECT_TRUE(plat_write_pieces(out, parts.data(), parts.size(), &err)) << err;
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  EXPECT_EQ(read_back, expected);
}

TEST_F(FileTest, AtomicWriteFailureSaysWhyAndLeavesNothing) {
  std::string err;
  EXPECT_FALSE(plat_write_file_atomic(dir_ + "missing/x.wav", "x", 1, &err));
  EXPECT_EQ(err, "No such file or directory");
  ASSERT_EQ(::mkdir((dir_ + "sub").c_str(), 0755), 0);
  PlatWriteStep step = PlatWriteStep::kCreate;
  // A directory at the name: written, then the rename fails.
  const PlatBytes x{"x", 1};
  EXPECT_FALSE(plat_write_file_atomic(dir_ + "sub", &x, 1, &err, &step));
  EXPECT_EQ(step, PlatWriteStep::kRename);
  EXPECT_EQ(err, "Is a directory");
  EXPECT_EQ(names_in(dir_), (std::set<std::string>{"sub"}));
}

TEST_F(FileTest, DirectoryLockSharedAgainstExclusive) {
  PlatDirLock shared, other, exclusive;
  ASSERT_EQ(plat_lock_dir(dir_, false, 0, &shared), PlatLock::kTaken);
  ASSERT_EQ(plat_lock_dir(dir_, false, 0, &other), PlatLock::kTaken);
  EXPECT_EQ(plat_lock_dir(dir_, true, 0, &exclusive), PlatLock::kBusy);
  plat_unlock_dir(&shared);
  EXPECT_EQ(plat_lock_dir(dir_, true, 0, &exclusive), PlatLock::kBusy);
  plat_unlock_dir(&other);
  ASSERT_EQ(plat_lock_dir(dir_, true, 0, &exclusive), PlatLock::kTaken);
  EXPECT_EQ(plat_lock_dir(dir_, false, 0, &shared), PlatLock::kBusy);
  plat_unlock_dir(&exclusive);
  std::string err;
  EXPECT_EQ(plat_lock_dir(dir_ + "missing", true, 0, &exclusive, &err), PlatLock::kFailed);
  EXPECT_EQ(err, "No such file or directory");
  // The lock is on the directory itself: nothing was created in it.
  EXPECT_TRUE(names_in(dir_).empty());
}

// The rename that puts a file in place waits while a purge holds the directory exclusively.
TEST_F(FileTest, AtomicWriteRenamesOnlyOutsideAnExclusiveLock) {
  const std::string target = dir_ + "sound1.wav";
  { std::ofstream(target) << "old"; }
  PlatDirLock purge;
  ASSERT_EQ(plat_lock_dir(dir_, true, 0, &purge), PlatLock::kTaken);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The child's copy of the lock's descriptor would keep the lock held for it.
    plat_unlock_dir(&purge);
    _exit(plat_write_file_atomic(target, "new", 3) ? 0 : 1);
  }
  ::usleep(300 * 1000);
  EXPECT_EQ(slurp(target), "old");
  plat_unlock_dir(&purge);
  int st = 0;
  ASSERT_EQ(::waitpid(pid, &st, 0), pid);
  EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
  EXPECT_EQ(slurp(target), "new");
}

// A lock asked for with a wait is had once its holder lets go, and not when the wait runs out
// first.
TEST_F(FileTest, DirectoryLockWaitsForItsHolderWithinItsBound) {
  PlatDirLock holder, waiter;
  ASSERT_EQ(plat_lock_dir(dir_, true, 0, &holder), PlatLock::kTaken);
  EXPECT_EQ(plat_lock_dir(dir_, false, 50, &waiter), PlatLock::kBusy);
  std::thread release([&] {
    ::usleep(100 * 1000);
    plat_unlock_dir(&holder);
  });
  EXPECT_EQ(plat_lock_dir(dir_, true, 10000, &waiter), PlatLock::kTaken);
  release.join();
  EXPECT_FALSE(holder.held());
  plat_unlock_dir(&waiter);
}

// A file's lock: shared beside shared, exclusive alone, a wait that ends in the lock once its
// holder closes the file, and kBusy when the holder keeps it beyond the wait.
TEST_F(FileTest, FileLockSharedExclusiveAndItsWait) {
  const std::string path = dir_ + "count";
  { std::ofstream(path) << "0"; }
  PlatFile a = plat_open_read(path), b = plat_open_read(path), c = plat_open_read(path);
  ASSERT_TRUE(a.is_open() && b.is_open() && c.is_open());
  ASSERT_EQ(plat_lock_file(a, false, 0), PlatLock::kTaken);
  EXPECT_EQ(plat_lock_file(b, false, 0), PlatLock::kTaken);
  plat_close(&b);
  EXPECT_EQ(plat_lock_file(c, true, 50), PlatLock::kBusy);
  std::thread release([&] {
    ::usleep(100 * 1000);
    plat_close(&a);
  });
  EXPECT_EQ(plat_lock_file(c, true, 10000), PlatLock::kTaken);
  release.join();
  b = plat_open_read(path);
  EXPECT_EQ(plat_lock_file(b, false, 0), PlatLock::kBusy);
  plat_close(&b);
  plat_close(&c);
}

// The atomic writer's failures that need a test's help to happen: its directory locked beyond
// the rename's wait, every temporary name it tries already taken, the close of its temporary
// file reporting an error. Each fails with its step and reason, keeps the old file, leaves
// nothing of its own, and writes through nothing planted.
TEST_F(FileTest, AtomicWriteFailuresKeepTheOldFileAndLeaveNothing) {
  const std::string target = dir_ + "sound1.wav";
  const std::string taken_name = dir_ + ".quorva-00000000000000aa.wav";
  struct Case {
    const char* what;
    bool locked;  // a purge (or anyone) holds the directory exclusively meanwhile
    std::function<void(PlatWriteFaults*)> arrange;
    PlatWriteStep step;
    const char* reason;
  } cases[] = {
      {"locked beyond the wait", true, [](PlatWriteFaults* f) { f->rename_lock_wait_ms = 50; },
       PlatWriteStep::kRename, "Directory locked by another process (waited 0.05 s)"},
      {"every temporary name taken", false,
       [](PlatWriteFaults* f) {
         f->temp_random = 0xaa;
         f->temp_random_times = PLAT_TEMP_TRIES;
       },
       PlatWriteStep::kCreate, "File exists"},
      {"close fails", false, [](PlatWriteFaults* f) { f->temp_close_error = EIO; },
       PlatWriteStep::kWrite, "Input/output error"},
  };
  { std::ofstream(target) << "old"; }
  { std::ofstream(dir_ + "victim") << "victim"; }
  ASSERT_EQ(::symlink((dir_ + "victim").c_str(), taken_name.c_str()), 0);
  const std::set<std::string> before = names_in(dir_);
  for (const Case& c : cases) {
    PlatDirLock purge;
    if (c.locked) {
      ASSERT_EQ(plat_lock_dir(dir_, true, 0, &purge), PlatLock::kTaken);
    }
    PlatWriteFaults faults;
    c.arrange(&faults);
    std::string err;
    PlatWriteStep step = PlatWriteStep::kCreate;
    const PlatBytes part{"new", 3};
    EXPECT_FALSE(plat_write_file_atomic(target, &part, 1, &err, &step, &faults)) << c.what;
    EXPECT_EQ(step, c.step) << c.what;
    EXPECT_EQ(err, c.reason) << c.what;
    plat_unlock_dir(&purge);
    EXPECT_EQ(slurp(target), "old") << c.what;
    EXPECT_EQ(slurp(dir_ + "victim"), "victim") << c.what;
    EXPECT_EQ(names_in(dir_), before) << c.what;
  }
  // One name taken: the writer takes another and succeeds.
  PlatWriteFaults one_taken;
  one_taken.temp_random = 0xaa;
  one_taken.temp_random_times = 1;
  std::string err;
  const PlatBytes part{"new", 3};
  EXPECT_TRUE(plat_write_file_atomic(target, &part, 1, &err, nullptr, &one_taken)) << err;
  EXPECT_EQ(slurp(target), "new");
  EXPECT_EQ(slurp(dir_ + "victim"), "victim");
  EXPECT_EQ(names_in(dir_), before);
}

TEST_F(FileTest, AppendTakesOnlyRegularFilesAndNeverWaits) {
  { std::ofstream(dir_ + "target") << "keep"; }
  ASSERT_EQ(::symlink((dir_ + "target").c_str(), (dir_ + "link").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir_ + "fifo").c_str(), 0644), 0);
  for (const char* name : {"link", "fifo"}) {
    std::string err;
    PlatFile f = plat_open_append(dir_ + name, &err);
    EXPECT_FALSE(f.is_open()) << name;
    EXPECT_FALSE(err.empty()) << name;
    plat_close(&f);
  }
  EXPECT_EQ(slurp(dir_ + "target"), "keep");
  PlatFile f = plat_open_append(dir_ + "target");
  ASSERT_TRUE(f.is_open());
  EXPECT_TRUE(plat_ends_inside_line(f));
  ASSERT_TRUE(plat_write_all(f, "\n", 1));
  EXPECT_FALSE(plat_ends_inside_line(f));
  plat_close(&f);
  PlatFile empty = plat_open_append(dir_ + "empty");
  EXPECT_FALSE(plat_ends_inside_line(empty));
  plat_close(&empty);
}

TEST_F(FileTest, ReadFileStopsAtItsLimit) {
  std::string out;
  ASSERT_TRUE(plat_read_file("/dev/zero", &out, nullptr, 100000));
  EXPECT_EQ(out, std::string(100000, '\0'));
  EXPECT_LE(out.capacity(), 2 * 100000u);
  // A file read whole, or cut at the limit; and one whose size says nothing (/proc), read to
  // its end across several reads' room.
  std::string text;
  for (int i = 0; text.size() < 10000; ++i) text += std::to_string(i) + ' ';
  { std::ofstream(dir_ + "text", std::ios::binary) << text; }
  ASSERT_TRUE(plat_read_file(dir_ + "text", &out));
  EXPECT_EQ(out, text);
  ASSERT_TRUE(plat_read_file(dir_ + "text", &out, nullptr, 3));
  EXPECT_EQ(out, text.substr(0, 3));
  ASSERT_TRUE(plat_read_file("/proc/self/smaps", &out));
  EXPECT_GT(out.size(), 4096u);
  EXPECT_NE(out.find("[stack]"), std::string::npos);
  std::string err;
  EXPECT_FALSE(plat_read_file(dir_ + "none", &out, &err));
  EXPECT_EQ(err, "No such file or directory");
}

// A source read whole with a bound: a file of exactly the limit is read, one byte more is
// refused with the limit as the reason, and what is not a regular file is refused at once (the
// FIFO without a writer is never waited on); nothing is left in the output after a refusal.
TEST_F(FileTest, ReadRegularFileKeepsToItsLimit) {
  { std::ofstream(dir_ + "ten") << "0123456789"; }
  { std::ofstream(dir_ + "eleven") << "0123456789a"; }
  ASSERT_EQ(::mkfifo((dir_ + "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((dir_ + "dir").c_str(), 0700), 0);
  struct Case {
    std::string path;
    bool read;
    const char* reason;
  } cases[] = {{dir_ + "ten", true, ""},
               {dir_ + "eleven", false, "File too large (more than 10 bytes)"},
               {dir_ + "fifo", false, "Not a regular file"},
               {"/dev/zero", false, "Not a regular file"},
               {dir_ + "dir", false, "Is a directory"},
               {dir_ + "none", false, "No such file or directory"}};
  for (const Case& c : cases) {
    std::string out = "stale", err;
    EXPECT_EQ(plat_read_regular_file(c.path, 10, &out, &err), c.read) << c.path;
    EXPECT_EQ(err, c.reason) << c.path;
    EXPECT_EQ(out, c.read ? "0123456789" : "") << c.path;
    // The same into a buffer that is not cleared before the read.
    PlatReadBuffer bytes;
    bytes.resize(3);
    err.clear();
    EXPECT_EQ(plat_read_regular_file(c.path, 10, &bytes, &err), c.read) << c.path;
    EXPECT_EQ(err, c.reason) << c.path;
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), c.read ? "0123456789" : "") << c.path;
  }
  std::string out, err;
  ASSERT_TRUE(plat_read_regular_file(dir_ + "eleven", SIZE_MAX, &out, &err)) << err;
  EXPECT_EQ(out, "0123456789a");
  // A file that grows past the room its size gave is read whole all the same.
  PlatReadBuffer bytes;
  ASSERT_TRUE(plat_read_regular_file("/proc/self/smaps", SIZE_MAX, &bytes, &err)) << err;
  EXPECT_GT(bytes.size(), 4096u);
  EXPECT_NE(std::string_view(bytes.data(), bytes.size()).find("[stack]"), std::string::npos);
}

// The purge's records: only a regular file is read or touched; a link, FIFO or directory
// planted at the name is refused at once (no wait on the FIFO) with what it is.
TEST_F(FileTest, TouchAndFileTimeTakeOnlyRegularFiles) {
  ASSERT_TRUE(plat_touch(dir_ + "rec", 1234567890));
  int64_t mtime = 0;
  ASSERT_TRUE(plat_file_mtime(dir_ + "rec", &mtime));
  EXPECT_EQ(mtime, 1234567890);
  { std::ofstream(dir_ + "target") << "t"; }
  ASSERT_EQ(::symlink((dir_ + "target").c_str(), (dir_ + "link").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir_ + "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((dir_ + "dir").c_str(), 0700), 0);
  struct Case {
    const char* name;
    const char* touch_reason;
    const char* time_reason;
  } cases[] = {{"link", "Not a regular file", "Not a regular file"},
               {"fifo", "Not a regular file", "Not a regular file"},
               {"dir", "Is a directory", "Not a regular file"},
               {"none/rec", "No such file or directory", "No such file or directory"}};
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(plat_touch(dir_ + c.name, 1234567890, &err)) << c.name;
    EXPECT_EQ(err, c.touch_reason) << c.name;
    err.clear();
    EXPECT_FALSE(plat_file_mtime(dir_ + c.name, &mtime, &err)) << c.name;
    EXPECT_EQ(err, c.time_reason) << c.name;
  }
  struct stat st;
  ASSERT_EQ(::stat((dir_ + "target").c_str(), &st), 0);
  EXPECT_NE(st.st_mtime, 1234567890);
}

}  // namespace

namespace {

// The descriptor a caller hands on is taken only as a plain number of an open descriptor
// open for writing, never one of the three standard ones.
TEST(InheritedWriteFd, RefusesAnythingButAWritableDescriptorOfItsOwn) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string writer = std::to_string(fds[1]);
  const std::string reader = std::to_string(fds[0]);
  int closed[2];
  ASSERT_EQ(pipe(closed), 0);
  ::close(closed[0]);
  ::close(closed[1]);
  const std::string gone = std::to_string(closed[1]);
  const struct {
    const char* value;
    const char* why;  // "" when taken
  } cases[] = {
      {writer.c_str(), ""},
      {nullptr, "not a descriptor number"},
      {"", "not a descriptor number"},
      {"x3", "not a descriptor number"},
      {"-5", "not a descriptor number"},
      {"+5", "not a descriptor number"},
      {" 5", "not a descriptor number"},
      {"5 ", "not a descriptor number"},
      {"1234567890", "not a descriptor number"},
      {"0", "a standard descriptor"},
      {"1", "a standard descriptor"},
      {"2", "a standard descriptor"},
      {"00", "a standard descriptor"},
      {gone.c_str(), "Bad file descriptor"},
      {"999999", "Bad file descriptor"},
      {reader.c_str(), "not open for writing"},
  };
  for (const auto& c : cases) {
    std::string why;
    const int fd = plat_inherited_write_fd(c.value, &why);
    if (*c.why == '\0') {
      EXPECT_EQ(fd, fds[1]);
      EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    } else {
      EXPECT_EQ(fd, -1) << (c.value ? c.value : "(none)");
      EXPECT_EQ(why, c.why) << (c.value ? c.value : "(none)");
    }
  }
  // A reader gone: the write fails with its reason instead of ending the process.
  plat_init_process();
  ::close(fds[0]);
  std::string err;
  EXPECT_FALSE(plat_fd_write_all(fds[1], "x\n", 2, &err));
  EXPECT_EQ(err, "Broken pipe");
  ::close(fds[1]);
}

}  // namespace

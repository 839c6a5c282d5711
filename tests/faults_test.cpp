// Faults and hostile input, run through the process: missing or unusable directories, a disk
// that fills up while the sound, the page or the log is written, broken language files and
// recordings, arguments beyond their limits, every byte value in the message, and names that
// try to climb out of their directories. For every case: the exit status, the error line, no
// crash, nothing written outside the run's directories and no partial file left anywhere.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/audio_tiny_pack.h"
#include "tests/proc_util.h"

namespace {

namespace fs = std::filesystem;

extern "C" char** environ;

// A run that takes longer than this is stuck (on a FIFO, say): SIGALRM ends it (status 142).
constexpr unsigned kRunSeconds = 30;

// Runs the program with its standard output and error on one pipe. max_file_bytes > 0 limits
// the size of every file the process writes (RLIMIT_FSIZE). SIGXFSZ and SIGPIPE keep their
// default actions, as a calling service leaves them: the process itself must make a write past
// the limit fail with EFBIG, as on a full disk, rather than die. With close_output the console
// pipe is closed before the program starts, as by a caller that stopped reading. A Windows
// program runs under Wine, whose own process stands in for the disk: it ignores SIGXFSZ, so
// that the program sees the failed write as Windows reports a full disk.
ProcResult run_limited(const std::vector<std::string>& program_argv, rlim_t max_file_bytes = 0,
                       bool close_output = false) {
  const std::vector<std::string> argv = target_command(program_argv);
  ProcResult res;
  int out[2];
  if (pipe(out) != 0) return res;
  const pid_t pid = fork();
  if (pid < 0) return res;
  if (pid == 0) {
    if (close_output) {
      int gone[2];
      if (pipe(gone) != 0) _exit(126);
      close(gone[0]);
      dup2(gone[1], 1);
      close(gone[1]);
      dup2(out[1], 2);
    } else {
      dup2(out[1], 1);
      dup2(out[1], 2);
    }
    close(out[0]);
    close(out[1]);
    signal(SIGXFSZ, target_windows() ? SIG_IGN : SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    if (max_file_bytes > 0) {
      struct rlimit rl = {max_file_bytes, max_file_bytes};
      setrlimit(RLIMIT_FSIZE, &rl);
    }
    alarm(kRunSeconds);
    putenv(const_cast<char*>("TZ=UTC"));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  char buf[65536];
  for (;;) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    res.out.append(buf, static_cast<size_t>(n));
  }
  close(out[0]);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  res.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  res.out = host_text(res.out);  // a Windows program's console lines end in CR LF
  return res;
}

// Every regular file below root, as paths relative to it.
std::set<std::string> tree(const std::string& root) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec)) out.insert(fs::relative(it->path(), root).string());
  }
  return out;
}

uint32_t u32_at(const std::string& s, size_t off) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[off + i]);
  return v;
}

// What holds after every run, whatever went wrong: files appear only where the run writes
// (the log, sound and page directories, under the names it gives them), no temporary file is
// left, a sound file is a whole WAV and a page a whole page, and the log holds whole lines.
void check_aftermath(const TinyPack& pack, const std::set<std::string>& before) {
  for (const std::string& f : tree(pack.dir().path())) {
    const std::string name = fs::path(f).filename().string();
    EXPECT_NE(name.rfind(".quorva", 0), 0u) << "temporary file left: " << f;
    if (before.count(f)) continue;
    const std::string dir = fs::path(f).parent_path().string();
    const bool expected = (dir == "logs" && name.rfind("logTTS", 0) == 0) ||
                          (dir == "www/sounds" && name.rfind("sound", 0) == 0) ||
                          (dir == "pages" && name.rfind("result", 0) == 0);
    EXPECT_TRUE(expected) << "file written outside its place: " << f;
    const std::string data = read_text_file(pack.dir().file(f));
    if (dir == "www/sounds") {
      ASSERT_GE(data.size(), 58u) << f;
      EXPECT_EQ(data.substr(0, 4), "RIFF");
      EXPECT_EQ(u32_at(data, 4), data.size() - 8) << f;
      EXPECT_EQ(u32_at(data, 54), data.size() - 58) << f;
    } else if (dir == "pages") {
      const auto ends_with = [&data](const std::string& tail) {
        return data.size() >= tail.size() && data.compare(data.size() - tail.size(), tail.size(), tail) == 0;
      };
      const bool whole = ends_with(target_text("</html>\n ")) || ends_with(target_text("</vxml>\n "));
      EXPECT_TRUE(whole) << "partial page " << f;
    } else if (dir == "logs") {
      size_t start = 0;
      while (start < data.size()) {
        const size_t end = data.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "log ends inside a line: " << f;
        const std::string line = data.substr(start, end - start);
        const bool stamped = line.size() >= 27 && line[4] == '/' && line[19] == ' ' && line[20] == '[';
        EXPECT_TRUE(line.empty() || stamped) << "log line without its stamp: [" << line << "]";
        start = end + 1;
      }
    }
  }
}

// The day's log file (the tests run in UTC), relative to the site.
std::string todays_log_name() {
  char name[32];
  const time_t now = time(nullptr);
  struct tm tm;
  gmtime_r(&now, &tm);
  strftime(name, sizeof name, "logs/logTTS%Y%m%d.txt", &tm);
  return name;
}

bool has(const ProcResult& r, const std::string& text) { return r.out.find(text) != std::string::npos; }

constexpr const char* WAV_PATH = "www/sounds/sound1234.wav";
constexpr const char* PAGE_PATH = "pages/result1234";

// One row of a fault table: how the pack is spoiled, how the run is made, what it must say.
struct Fault {
  const char* name;
  std::function<void(TinyPack&)> spoil;       // after the pack is written
  std::function<void(std::vector<std::string>&)> args;  // may change the arguments
  rlim_t max_file_bytes;                      // 0: no limit
  int status;
  std::vector<std::string> lines;             // each must be on the console
  bool wav;                                   // a sound file is there afterwards
  bool page;                                  // a page is there afterwards
  std::string message = "HOLA";
};

class FaultsTest : public ::testing::Test {
 protected:
  // A pack of small recordings; p_grande is larger than the sample buffer when made so.
  void make_pack(TinyPack& pack) {
    pack.recording("p_hola", 0x11);
    pack.recording("p_mundo", 0x22);
    pack.write({"HOLA : p_hola.wav p_mundo.wav", "AUDIO <VAR_WAV|0> : p_hola.wav #1",
                "FALTA : p_hola.wav p_nada.wav p_mundo.wav", "DEFAULT <VAR_SPELL|0> : p_hola.wav #1"});
  }

  void run_table(const std::vector<Fault>& faults) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(f.name);
      TinyPack pack;
      make_pack(pack);
      if (f.spoil) f.spoil(pack);
      const std::set<std::string> before = tree(pack.dir().path());
      std::vector<std::string> a = pack.args(f.message);
      if (f.args) f.args(a);
      const ProcResult r = run_limited(a, f.max_file_bytes);
      EXPECT_EQ(r.status, f.status) << r.out.substr(0, 4000);
      for (const std::string& line : f.lines) EXPECT_TRUE(has(r, line)) << "no line: " << line;
      EXPECT_EQ(file_exists(pack.dir().file(WAV_PATH)), f.wav);
      EXPECT_EQ(file_exists(pack.dir().file(PAGE_PATH)), f.page);
      check_aftermath(pack, before);
      EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find("Sanitizer"), std::string::npos) << r.out;
    }
  }
};

void replace_with_file(TinyPack& p, const std::string& dir) {
  fs::remove_all(p.dir().file(dir));
  write_text_file(p.dir().file(dir), "not a directory");
}

TEST_F(FaultsTest, DirectoriesMissingOrNotDirectories) {
  const char* no_log = "ERROR!! Unable to open log file [";
  const char* no_wav = "ERROR !! <tts_write_wav> Unable to create sound file [";
  const char* no_page = "] file ...";
  run_table({
      {"log dir missing", [](TinyPack& p) { fs::remove_all(p.dir().file("logs")); }, nullptr, 0, 1,
       {no_log}, true, true},
      {"log dir is a file", [](TinyPack& p) { replace_with_file(p, "logs"); }, nullptr, 0, 1,
       {no_log}, true, true},
      // No sound: the failure page, which still tells the caller something.
      {"sound dir missing", [](TinyPack& p) { fs::remove_all(p.dir().file("www/sounds")); }, nullptr,
       0, 1, {no_wav, "\nERROR!! UNABLE to OPEN File ["}, false, true},
      {"sound dir is a file", [](TinyPack& p) { replace_with_file(p, "www/sounds"); }, nullptr, 0,
       1, {no_wav}, false, true},
      // No page: status 0, the caller has nothing to read.
      {"page dir missing", [](TinyPack& p) { fs::remove_all(p.dir().file("pages")); }, nullptr, 0,
       0, {"[ERR ] Unable to open [", no_page}, true, false},
      {"page dir is a file", [](TinyPack& p) { replace_with_file(p, "pages"); }, nullptr, 0, 0,
       {"[ERR ] Unable to open [", no_page}, true, false},
  });
}

TEST_F(FaultsTest, DiskFullWhileWriting) {
  // Every file of the run is limited to a few kilobytes: the sound of big recordings does not
  // fit, a page with a long URL does not fit, a log already at the limit takes no more lines.
  const auto big_recordings = [](TinyPack& p) {
    write_text_file(p.prompt_dir() + "/p_hola.raw", std::string(20000, '\x11'));
  };
  const auto long_url = [](std::vector<std::string>& a) { a[8] = "http://x/" + std::string(2500, 'u'); };
  const auto full_log = [](TinyPack& p) {
    // The day's log (the test runs in UTC), already at the limit.
    std::string old;
    while (old.size() < 8192) old += "2000/01/01 00:00:00 [INFO] an earlier run\n";
    old.resize(8192 - 1);
    old += '\n';
    write_text_file(p.dir().file(todays_log_name()), old);
  };
  run_table({
      {"sound", big_recordings, nullptr, 4096, 1,
       {"ERROR !! <tts_write_wav> Unable to write sound file ["}, false, true},
      {"page", nullptr, long_url, 2048, 0, {"[ERR ] Unable to open ["}, true, false},
      // The reason is the system's own text: POSIX's is checked, Windows words it otherwise.
      {"log", full_log, nullptr, 8192, 1,
       {"ERROR!! Unable to write log file [",
        target_windows() ? "]\nReason: " : "]\nReason: File too large\n"},
       true, true},
  });
}

// Another process (any account that can open the directory) holds an output directory's lock
// and keeps it. Held exclusively: the run's rename waits a few seconds, then takes the failure
// path of a sound or page that cannot be written, with the reason. Held shared: the run writes
// its sound and page, and the purge of that directory, skipped, says so.
TEST_F(FaultsTest, OutputDirectoryLockedByAnotherProcess) {
  // A lock this process takes does not reach a Windows program under Wine.
  if (target_windows()) GTEST_SKIP() << "directory locks are POSIX locks";
  std::vector<int> held;
  const auto lock = [&held](const char* dir, int op) {
    return [&held, dir, op](TinyPack& p) {
      const int fd = ::open(p.dir().file(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::flock(fd, op), 0);
      held.push_back(fd);
    };
  };
  const char* reason = "Reason: Directory locked by another process (waited 5 s)\n";
  run_table({
      {"sound directory", lock("www/sounds", LOCK_EX), nullptr, 0, 1,
       {"ERROR !! <tts_write_wav> Unable to store sound file [", reason}, false, true},
      {"page directory", lock("pages", LOCK_EX), nullptr, 0, 0,
       {"[ERR ] Unable to open [", reason}, true, false},
      {"sound directory, shared", lock("www/sounds", LOCK_SH), nullptr, 0, 1,
       {"sounds/] skipped: the directory is locked by another process\n"}, true, true},
  });
  for (int fd : held) ::close(fd);
}

TEST_F(FaultsTest, FullLogTakesNoPartOfALine) {
  // A log at the limit: the run goes on, and the file is exactly as it was.
  TinyPack pack;
  make_pack(pack);
  const std::string name = todays_log_name();
  const std::string old(8191, 'x');
  write_text_file(pack.dir().file(name), old + "\n");
  const ProcResult r = run_limited(pack.args("HOLA"), 8192);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(read_text_file(pack.dir().file(name)), old + "\n");
}

TEST_F(FaultsTest, BrokenLanguageFiles) {
  const char* cannot_start = "[ERR ] Can't initialize Quorva TTS server ...";
  const auto rules = [](const std::string& bytes) {
    return [bytes](TinyPack& p) { write_text_file(p.dir().file("rules.txt"), bytes); };
  };
  const auto contents = [](const std::string& bytes) {
    return [bytes](TinyPack& p) { write_text_file(p.dir().file("contents.txt"), bytes); };
  };
  const auto mode1 = [](std::vector<std::string>& a) { a[4] = "1"; };
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919 + 13) % 256);
  // Far more lines than are read, one line far longer than allowed, then the rule asked for.
  std::string enormous = "<LANGUAGE>\n" + std::string(3'000'000, 'x') + "\n";
  for (int i = 0; i < 12000; ++i) enormous += "R" + std::to_string(i) + " : p_hola.wav\n";
  enormous += "HOLA : p_hola.wav\n";
  run_table({
      {"rules truncated inside a rule", rules(tts_scramble_text("<LANGUAGE>\nHOLA : p_hola.wav p_mun")),
       nullptr, 0, 1, {"[ERR ] ERROR !! rule [HOLA : p_hola.wav p_mun] is not applyed."}, false, true},
      {"rules empty", rules(""), nullptr, 0, 0, {cannot_start}, false, false},
      {"rules binary", rules(binary), nullptr, 0, 0, {cannot_start}, false, false},
      {"rules enormous", rules(tts_scramble_text(enormous)), nullptr, 0, 1,
       {"WARNING !! rule description too long. Check .ini file", "No rule found for: HOLA"}, false, true},
      {"rules missing", [](TinyPack& p) { fs::remove(p.dir().file("rules.txt")); }, nullptr, 0, 0,
       {"Unable to open file (", cannot_start}, false, false},
      {"contents truncated", contents(tts_scramble_text("<LANGUAGE>\np_hola.wav:ho")), mode1, 0, 1,
       {}, true, true},
      {"contents empty", contents(""), mode1, 0, 0, {cannot_start}, false, false},
      {"contents binary", contents(binary), mode1, 0, 0, {cannot_start}, false, false},
      {"contents enormous", contents(tts_scramble_text(enormous)), mode1, 0, 1,
       {"WARNING !! contents description too long. Check .ini file"}, true, true},
      // Outside mode 1 the contents file is never opened.
      {"contents missing, mode 0", [](TinyPack& p) { fs::remove(p.dir().file("contents.txt")); },
       nullptr, 0, 1, {}, true, true},
  });
}

TEST_F(FaultsTest, BrokenRecordings) {
  const auto wav_size = [](const TinyPack& p) {
    return read_text_file(p.dir().file(WAV_PATH)).size();
  };
  run_table({
      {"missing", nullptr, nullptr, 0, 1, {"[ERR ] RAW item: [p_nada] is missing ...\n"}, true, true,
       "FALTA"},
      {"empty", [](TinyPack& p) { write_text_file(p.prompt_dir() + "/p_nada.raw", ""); }, nullptr, 0,
       1, {}, true, true, "FALTA"},
      {"a directory in its place", [](TinyPack& p) { make_dirs(p.prompt_dir() + "/p_nada.raw"); },
       nullptr, 0, 1, {"[ERR ] RAW item: [p_nada] is missing ...\n"}, true, true, "FALTA"},
      {"larger than the sample buffer",
       [](TinyPack& p) { write_text_file(p.prompt_dir() + "/p_nada.raw", std::string(10'000'100, 'n')); },
       nullptr, 0, 1, {"[WARN] File too long. Item: [p_nada] ignored ...\n"}, true, true, "FALTA"},
  });
  // The sizes: a missing recording adds nothing, an empty one cuts up to 150 bytes into what
  // is there before it, a huge one fills the buffer to its limit.
  struct Size {
    std::function<void(TinyPack&)> spoil;
    size_t samples;
  } sizes[] = {
      {nullptr, 2 * TinyPack::SPOKEN},
      // 40 - 150 stops at 0: the cut never goes below an empty buffer.
      {[](TinyPack& p) { write_text_file(p.prompt_dir() + "/p_nada.raw", ""); }, TinyPack::SPOKEN},
      {[](TinyPack& p) { write_text_file(p.prompt_dir() + "/p_nada.raw", std::string(10'000'100, 'n')); },
       9'999'998 - 150},
  };
  for (const Size& s : sizes) {
    TinyPack pack;
    make_pack(pack);
    if (s.spoil) s.spoil(pack);
    ASSERT_EQ(run_limited(pack.args("FALTA")).status, 1);
    EXPECT_EQ(wav_size(pack), 58 + s.samples);
  }
}

TEST_F(FaultsTest, ArgumentsAndValuesBeyondLimits) {
  const char* wrong = "[ERR ] Wrong value of argument(s) ...\n";
  const auto arg = [](size_t pos, std::string value) {
    return [pos, value](std::vector<std::string>& a) { a[pos] = value; };
  };
  run_table({
      {"page name 509", nullptr, arg(6, "result" + std::string(503, 'p')), 0, 0, {wrong}, false, false},
      {"page type 512", nullptr, arg(7, std::string(512, 'H')), 0, 0, {wrong}, false, false},
      {"url prefix 2561", nullptr, arg(8, std::string(2561, 'u')), 0, 0, {wrong}, false, false},
      {"message 501", nullptr, arg(3, std::string(501, 'm')), 0, 0, {wrong}, false, false},
      {"language system name 101", nullptr, arg(5, std::string(101, 'l')), 0, 0, {wrong}, false, false},
  });
  // A configuration line is read in pieces of 1023 characters, so no value can reach the
  // wwwroot or lpdat limits: a longer line is cut, and the rest is a line of its own.
  TinyPack pack;
  make_pack(pack);
  pack.keys()["lpdat"] = pack.dir().file("lp") + "/" + std::string(3000, 'd');
  pack.keys()["wwwroot"] = std::string(3000, 'w');
  pack.write({"HOLA : p_hola.wav"});
  const std::set<std::string> before = tree(pack.dir().path());
  const ProcResult r = run_limited(pack.args("HOLA"));
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_FALSE(has(r, wrong));
  // The cut lpdat names a prompt directory that is not there.
  EXPECT_TRUE(has(r, "[ERR ] RAW item: [p_hola] is missing ...\n"));
  check_aftermath(pack, before);
}

TEST_F(FaultsTest, EveryByteOfTheMessage) {
  // One run per byte value, in batches at once; each message is the keyword of the spelling
  // rule, the byte, and a control character after it.
  TinyPack pack;
  make_pack(pack);
  const std::set<std::string> before = tree(pack.dir().path());
  constexpr int kBatch = 24;
  std::vector<int> status(256, -1);
  for (int first = 1; first < 256; first += kBatch) {
    std::vector<std::pair<int, pid_t>> running;
    for (int b = first; b < std::min(256, first + kBatch); ++b) {
      std::vector<std::string> a = pack.args(std::string("DEFAULT x") + static_cast<char>(b) + "y\x01\x1b[2J\x7f");
      char page[16];
      std::snprintf(page, sizeof page, "result%03d", b);
      a[6] = page;
      running.emplace_back(b, start_process(a));
    }
    for (auto [b, pid] : running) status[b] = wait_process(pid);
  }
  for (int b = 1; b < 256; ++b) {
    // The double quote leaves an odd count and is refused; the failure page is still there.
    EXPECT_EQ(status[b], 1) << "byte " << b;
    char page[32];
    std::snprintf(page, sizeof page, "pages/result%03d", b);
    EXPECT_TRUE(file_exists(pack.dir().file(page))) << "byte " << b;
  }
  check_aftermath(pack, before);
}

TEST_F(FaultsTest, NamesThatClimbOutOfTheirDirectories) {
  const char* wrong = "[ERR ] Wrong value of argument(s) ...\n";
  const auto page = [](std::string value) {
    return [value](std::vector<std::string>& a) { a[6] = value; };
  };
  // Recordings beside and above the prompt directory that no message may reach.
  const auto plant = [](TinyPack& p) {
    for (const char* d : {"lp", "", "www/sounds", "lp/es-mx_1_bin/.."}) {
      write_text_file(p.dir().file(std::string(d) + "/secret.raw"), std::string(400, '\xEE'));
    }
  };
  std::vector<Fault> faults;
  for (const char* name : {"../result1234", "..\\result1234", "result/../../x", "..", ".", "",
                           "/tmp/result1234", "result1234/"}) {
    faults.push_back({"page name", plant, page(name), 0, 0, {wrong}, false, false});
  }
  for (const char* word : {"../secret.wav", "..\\secret.wav", "../../secret.wav", "/secret.wav",
                           "es-mx_1_bin/../secret.wav", "..\\..\\secret.wav"}) {
    Fault f{"sound word", plant, nullptr, 0, 1, {"is missing ...\n"}, true, true};
    f.message = std::string("AUDIO ") + word;
    faults.push_back(f);
  }
  run_table(faults);
  // The sound holds p_hola only: no byte of a secret.
  TinyPack pack;
  make_pack(pack);
  plant(pack);
  ASSERT_EQ(run_limited(pack.args("AUDIO ../secret.wav")).status, 1);
  const std::string wav = read_text_file(pack.dir().file(WAV_PATH));
  EXPECT_EQ(wav.size(), 58 + TinyPack::SPOKEN);
  EXPECT_EQ(wav.find('\xEE'), std::string::npos);
}

// Something other than a file of its own at the day's log name: the run goes on without a log
// file, touches nothing through the name, and never waits on it.
TEST_F(FaultsTest, LogNameHeldByALinkOrAFifo) {
  const std::string log = todays_log_name();
  const auto link_to = [log](const std::string& target) {
    return [log, target](TinyPack& p) {
      write_text_file(p.dir().file(target), "keep\n");
      ASSERT_EQ(symlink(p.dir().file(target).c_str(), p.dir().file(log).c_str()), 0);
    };
  };
  const auto fifo = [log](TinyPack& p) { ASSERT_EQ(mkfifo(p.dir().file(log).c_str(), 0644), 0); };
  const char* no_log = "ERROR!! Unable to open log file [";
  run_table({
      {"link to a file", link_to("victim.txt"), nullptr, 0, 1, {no_log, "Reason: "}, true, true},
      {"link to a missing file", link_to("logs/elsewhere"), nullptr, 0, 1, {no_log}, true, true},
      {"fifo", fifo, nullptr, 0, 1, {no_log, "Reason: "}, true, true},
  });
  // The link's target still holds its bytes, and nothing was created through a dangling link.
  TinyPack pack;
  make_pack(pack);
  link_to("victim.txt")(pack);
  ASSERT_EQ(run_limited(pack.args("HOLA")).status, 1);
  EXPECT_EQ(read_text_file(pack.dir().file("victim.txt")), "keep\n");
}

// A line an earlier run left unfinished (cut by a full disk) is ended before this run's first
// line, in the same write, so no line of this run is glued to the fragment.
TEST_F(FaultsTest, CutLogLineIsEndedFirst) {
  TinyPack pack;
  make_pack(pack);
  const std::string log = pack.dir().file(todays_log_name());
  write_text_file(log, "2026/12/21 10:35:48 [INFO] cut sho");
  ASSERT_EQ(run_limited(pack.args("HOLA")).status, 1);
  const std::string data = host_text(read_text_file(log));
  ASSERT_EQ(data.rfind("2026/12/21 10:35:48 [INFO] cut sho\n", 0), 0u) << data.substr(0, 200);
  const std::string rest = data.substr(35);
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.find("\n\n"), std::string::npos);
  EXPECT_TRUE(rest.size() > 20 && rest[4] == '/' && rest[19] == ' ') << rest.substr(0, 80);
  // A file that ends with its line feed gets no empty line.
  const std::string before = host_text(read_text_file(log));
  ASSERT_EQ(run_limited(pack.args("HOLA")).status, 1);
  EXPECT_EQ(host_text(read_text_file(log)).find("\n\n", before.size() - 1), std::string::npos);
}

// A caller that stops reading the console: the writes fail, the run does not.
TEST_F(FaultsTest, ConsoleClosedByTheCaller) {
  TinyPack pack;
  make_pack(pack);
  const ProcResult r = run_limited(pack.args("HOLA"), 0, /*close_output=*/true);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_TRUE(file_exists(pack.dir().file(WAV_PATH)));
  EXPECT_TRUE(file_exists(pack.dir().file(PAGE_PATH)));
  EXPECT_NE(read_text_file(pack.dir().file(todays_log_name())).find("id = 1, message = 'HOLA'"),
            std::string::npos);
}

// A configuration that never ends (a link to /dev/zero, or to an endless line) is read only
// as far as the cache holds: the too-long message, then the run ends at the id check.
TEST_F(FaultsTest, ConfigurationWithoutEnd) {
  TinyPack pack;
  make_pack(pack);
  const std::string cfg = pack.dir().file("tts_quorva.cfg");
  std::remove(cfg.c_str());
  ASSERT_EQ(symlink("/dev/zero", cfg.c_str()), 0);
  const ProcResult r = run_limited(pack.args("HOLA"));
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 2000);
  EXPECT_TRUE(has(r, "[ERR ] File: tts_quorva.cfg too long ...\n"));
  EXPECT_TRUE(has(r, "[ERR ] No Language ID description...\n"));
}

}  // namespace

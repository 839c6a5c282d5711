// 200 runs started at once, sharing the day's log and the sound and page directories, while
// housekeeping deletes old files around them (old files are planted before and during the
// runs). Each run must behave exactly as it does alone: exit status 1, a WAV that sox reads
// with the same samples as a lone run of that message, the same page, and the log must hold
// exactly the lines of 200 lone runs, every one whole.
//
// The pack: the default pack when QUORVA_PACK_DIR names its built directory (rules, contents,
// es-mx_1_bin/), otherwise a small pack made here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "langpack/scramble.h"
#include "tests/proc_util.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 200;
constexpr int64_t kOld = 3600;            // seconds: older than hold (5 minutes)
constexpr int64_t kOldLog = 30 * 86400;   // older than hold_log (5 days)

struct Pack {
  std::string lpdat;     // holds the prompt directory
  std::string rules;     // stored rules file
  std::string contents;  // stored contents file
  std::vector<std::string> messages;
};

// The default pack, when built and named.
bool default_pack(Pack* p) {
  const char* dir = std::getenv("QUORVA_PACK_DIR");
  if (!dir || !*dir || !fs::exists(std::string(dir) + "/rules") ||
      !fs::is_directory(std::string(dir) + "/es-mx_1_bin")) {
    return false;
  }
  p->lpdat = dir;
  p->rules = read_text_file(std::string(dir) + "/rules");
  p->contents = read_text_file(std::string(dir) + "/contents");
  // No date: a relative date could change between the lone runs and the stress.
  p->messages = {"MENSAJES 2|1|3",       "SALDO 1234.50",      "LLAMADA 5512345678 \"Ana Lu\"",
                 "NIP 4321",             "WEB www.quorva.com", "MINUTOS 21",
                 "TURNO 3",              "TASA 7.25",          "MENU ventas",
                 "BIENVENIDA",           "HORA 14:35",         "PERDIDAS 1"};
  return true;
}

// A small pack: every recording a byte value of its own and a size of its own.
void small_pack(const std::string& root, Pack* p) {
  p->lpdat = root + "/lp";
  const std::string prompts = p->lpdat + "/es-mx_1_bin";
  make_dirs(prompts);
  std::vector<std::string> names = {"p_hola", "p_tiene", "p_llamada", "p_llamadas", "p_de",
                                    "p_nip", "silence300", "T1", "K_blank"};
  for (char c = '0'; c <= '9'; ++c) names.push_back(std::string("M") + c);
  for (char c = 'a'; c <= 'z'; ++c) names.push_back(std::string(1, c));
  for (size_t i = 0; i < names.size(); ++i) {
    write_text_file(prompts + "/" + names[i] + ".raw",
                    std::string(200 + 37 * i, static_cast<char>(0x10 + i)));
  }
  p->rules = tts_scramble_text(
      "<LANGUAGE>\n"
      "HOLA : p_hola.wav\n"
      "LLAMADA <VAR_DIGITS|0> <VAR_SPELL|0> : p_tiene.wav p_llamada.wav/p_llamadas.wav/1 #1 p_de.wav #2\n"
      "NIP <VAR_DIGITS|0> : p_nip.wav #1\n"
      "DEFAULT <VAR_SPELL|0> : p_hola.wav #1\n");
  p->contents = tts_scramble_text("<LANGUAGE>\np_hola.wav:hola\n");
  p->messages = {"HOLA", "LLAMADA 12 \"Ana Lu\"", "NIP 4321", "x y z", "LLAMADA 1 \"Bo\"",
                 "NIP 98765432109876"};
}

// One configuration directory with its own log, sound and page directories.
struct Site {
  std::string cfg, logs, sounds, pages, www;
};

Site make_site(const std::string& root, const Pack& pack) {
  Site s{root + "/cfg", root + "/logs", root + "/www/sounds", root + "/www/pages", root + "/www"};
  for (const std::string* d : {&s.cfg, &s.logs, &s.sounds, &s.pages}) make_dirs(*d);
  write_text_file(s.cfg + "/rules", pack.rules);
  write_text_file(s.cfg + "/contents", pack.contents);
  write_text_file(s.cfg + "/tts_quorva.cfg",
                  "id=1\ncode=es-mx\nversion=1.0\nrules=rules\ncontents=contents\nlpdat=" +
                      pack.lpdat + "\nwwwroot=" + s.www + "\nlpsounds=" + s.sounds +
                      "\nres_dir=" + s.pages + "\nlog_dir=" + s.logs +
                      "\nlog_level=3\nhold=5\nhold_log=5\n");
  return s;
}

std::vector<std::string> args(const Site& s, const std::string& message, const std::string& page) {
  return {quorva_tts_path(), s.cfg + "/", "1", message, "0", "es-mx", page, "HTML",
          "http://tts.example.com"};
}

// The lines of the site's log files (all of them), checked to be whole stamped lines.
size_t log_lines(const Site& s) {
  size_t lines = 0;
  for (const std::string& f : list_dir(s.logs)) {
    const std::string log = read_text_file(s.logs + "/" + f);
    size_t start = 0;
    while (start < log.size()) {
      const size_t end = log.find('\n', start);
      EXPECT_NE(end, std::string::npos) << f << " ends inside a line";
      if (end == std::string::npos) break;
      const std::string line = log.substr(start, end - start);
      const bool stamped = line.size() >= 27 && line[4] == '/' && line[19] == ' ' && line[20] == '[';
      EXPECT_TRUE(stamped) << "not a whole line: [" << line << "]";
      // A purge that meets another run's rename still under way skips and says so; how often
      // depends on the machine's load, so such lines are not counted.
      const bool skipped_purge = line.find("] skipped: the directory is locked by another process") !=
                                 std::string::npos;
      if (!skipped_purge) ++lines;
      start = end + 1;
    }
  }
  return lines;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) {
    text.replace(p, from.size(), to);
  }
  return text;
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

TEST(StressTest, TwoHundredRunsAtOnceShareTheirDirectories) {
  TempDir dir;
  Pack pack;
  const bool is_default = default_pack(&pack);
  if (!is_default) small_pack(dir.path(), &pack);
  std::printf("pack: %s\n", is_default ? pack.lpdat.c_str() : "small pack made by the test");
  ASSERT_EQ(run_process({"/usr/bin/env", "sox", "--version"}).status, 0) << "sox is needed";

  // Each message alone first: its sound, its page and how many log lines it writes.
  struct Lone {
    std::string wav, page;
    size_t lines = 0;
  };
  std::vector<Lone> lone(pack.messages.size());
  const Site ref = make_site(dir.path() + "/lone", pack);
  for (size_t m = 0; m < pack.messages.size(); ++m) {
    const size_t before = log_lines(ref);
    const std::string page = "resultL" + std::to_string(m);
    ASSERT_EQ(wait_process(start_process(args(ref, pack.messages[m], page))), 1) << pack.messages[m];
    lone[m].wav = read_text_file(ref.sounds + "/soundL" + std::to_string(m) + ".wav");
    lone[m].page = read_text_file(ref.pages + "/" + page);
    lone[m].lines = log_lines(ref) - before;
    ASSERT_GT(lone[m].wav.size(), 58u) << pack.messages[m];
  }

  // Every prompt of these messages has its recording: the sounds are the real thing.
  for (const std::string& f : list_dir(ref.logs)) {
    EXPECT_EQ(read_text_file(ref.logs + "/" + f).find("is missing"), std::string::npos);
  }

  const Site site = make_site(dir.path() + "/site", pack);
  // Old files for housekeeping, and young ones it must leave.
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    write_text_file(site.sounds + "/old" + n + ".wav", "old");
    set_file_age(site.sounds + "/old" + n + ".wav", kOld);
    write_text_file(site.pages + "/oldpage" + n, "old");
    set_file_age(site.pages + "/oldpage" + n, kOld);
  }
  write_text_file(site.logs + "/logTTS20000101.txt", "2000/01/01 00:00:00 [INFO] old\n");
  set_file_age(site.logs + "/logTTS20000101.txt", kOldLog);
  write_text_file(site.sounds + "/young.wav", "young");
  write_text_file(site.sounds + "/old.txt", "not a sound");  // not *.wav: kept
  set_file_age(site.sounds + "/old.txt", kOld);
  write_text_file(site.pages + "/youngpage", "young");

  // While the runs go, more old files keep appearing for their housekeeping to delete.
  std::atomic<bool> stop{false};
  std::thread planter([&] {
    for (int i = 0; !stop; ++i) {
      const std::string n = std::to_string(i);
      write_text_file(site.sounds + "/late" + n + ".wav", "old");
      set_file_age(site.sounds + "/late" + n + ".wav", kOld);
      write_text_file(site.pages + "/latepage" + n, "old");
      set_file_age(site.pages + "/latepage" + n, kOld);
      usleep(2000);
    }
  });
  std::vector<pid_t> pids;
  for (int k = 0; k < kRuns; ++k) {
    char page[16];
    std::snprintf(page, sizeof page, "result%04d", k);
    pids.push_back(start_process(args(site, pack.messages[k % pack.messages.size()], page)));
  }
  std::vector<int> status;
  for (pid_t pid : pids) status.push_back(wait_process(pid));
  stop = true;
  planter.join();

  size_t want_lines = 0;
  for (int k = 0; k < kRuns; ++k) {
    SCOPED_TRACE("run " + std::to_string(k));
    const size_t m = k % pack.messages.size();
    want_lines += lone[m].lines;
    EXPECT_EQ(status[k], 1);
    char num[8];
    std::snprintf(num, sizeof num, "%04d", k);
    const std::string sound = site.sounds + "/sound" + num + ".wav";
    const std::string wav = read_text_file(sound);
    EXPECT_EQ(wav, lone[m].wav) << "the sound differs from a lone run of " << pack.messages[m];
    const ProcResult s = run_process({"/usr/bin/env", "soxi", "-s", sound});
    EXPECT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(trimmed(s.out), std::to_string(lone[m].wav.size() - 58));
    // The lone run's page, with this run's sound (the URL path below wwwroot is the same).
    const std::string want_page = replace_all(lone[m].page, "/sounds/soundL" + std::to_string(m) + ".wav",
                                              std::string("/sounds/sound") + num + ".wav");
    EXPECT_EQ(read_text_file(site.pages + "/result" + num), want_page);
  }
  EXPECT_EQ(log_lines(site), want_lines);

  for (const std::string& f : list_dir(site.sounds)) {
    EXPECT_NE(f.rfind(".quorva", 0), 0u) << "temporary file left: " << f;
    EXPECT_FALSE(f.rfind("old", 0) == 0 && f != "old.txt") << "not deleted: " << f;
  }
  for (const std::string& f : list_dir(site.pages)) {
    EXPECT_NE(f.rfind(".quorva", 0), 0u) << "temporary file left: " << f;
    EXPECT_NE(f.rfind("oldpage", 0), 0u) << "not deleted: " << f;
  }
  EXPECT_FALSE(file_exists(site.logs + "/logTTS20000101.txt"));
  EXPECT_TRUE(file_exists(site.sounds + "/young.wav"));
  EXPECT_TRUE(file_exists(site.sounds + "/old.txt"));
  EXPECT_TRUE(file_exists(site.pages + "/youngpage"));
}

}  // namespace

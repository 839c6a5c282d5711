// The prompt loader: base names, the file it picks, the 150-byte cut, the fill limit and the
// names and files it refuses to open.
#include "audio/prompt_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "audio/sound_store.h"
#include "audio/test_scratch.h"
#include "config/log.h"
#include "config/messages.h"

#include "platform/platform.h"

namespace {

class PromptLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.level = TTS_LL_VERB;
    log.copy = &log_;
    buf().length = 0;
    tts_forget_prompts(sound);
  }
  void TearDown() override { buf().length = 0; }
  SampleBuffer& buf() { return sound.buffer; }
  std::string contents() const { return tts_sample_text(sound.buffer); }
  // A recording of n bytes, all of value v, stored as name.raw.
  void raw(const std::string& name, size_t n, char v) {
    put_file(dir_.file(name + ".raw"), std::string(n, v));
    tts_forget_prompts(sound);  // a new run sees the new file
  }
  // For random runs: recordings of awkward sizes (empty, under the cut, near the fill limit),
  // then names without a recording and a directory in a recording's place.
  static constexpr const char* RUN_NAMES[] = {"p_0", "p_1", "p_2",    "p_3",  "p_4",
                                              "p_5", "p_6", "p_none", "p_dir"};
  void make_run_recordings() {
    const size_t sizes[] = {0, 1, 149, 150, 151, 1000, 40000};
    for (size_t i = 0; i < 7; ++i) raw(RUN_NAMES[i], sizes[i], static_cast<char>('a' + i));
    std::filesystem::create_directory(dir_.file("p_dir.raw"));
  }
  // A random run: the announcement's length before it (now and then near the fill limit) and
  // its prompts.
  static std::vector<const char*> random_run(std::mt19937* rng, int32_t* start) {
    *start = (*rng)() % 3 == 0 ? SAMPLE_BUFFER_FILL_LIMIT - static_cast<int32_t>((*rng)() % 60000)
                               : static_cast<int32_t>((*rng)() % 2000);
    std::vector<const char*> run;
    for (int k = 0, n = 1 + static_cast<int>((*rng)() % 30); k < n; ++k) {
      run.push_back(RUN_NAMES[(*rng)() % std::size(RUN_NAMES)]);
    }
    return run;
  }
  // The messages logged so far, without their time stamps.
  std::string messages() const {
    std::string out;
    for (size_t at = 0; at < log_.size();) {
      const size_t end = log_.find('\n', at);
      const size_t level = log_.find('[', at);
      out += log_.substr(level, end + 1 - level);
      at = end + 1;
    }
    return out;
  }
  ScratchDir dir_;
  std::string log_;
  Log log;
  SoundStore sound;
};

TEST(PromptBaseName, Forms) {
  const struct {
    const char* entry;
    const char* base;
  } cases[] = {
      {"*SYSCOM*silence300.wav", "silence300"},
      {"*SYSCOM*silence300", "silence300"},
      {"silence300", "silence300"},
      {"silence300.wav", "silence300"},
      {"junk*SYSCOM*p_hola.wav", "p_hola"},        // text before the marker goes too
      {"*SYSCOM*a*SYSCOM*b.wav", "a*SYSCOM*b"},    // only the first marker counts
      {"p_hola.WAV", "p_hola.WAV"},                // ".wav" is compared exactly
      {"p_hola.wav.bak", "p_hola"},                // text after ".wav" goes too
      {"a.wavb.wav", "a"},                         // cut at the first ".wav"
      {"*SYSCOM*.wav", ""},
      {"Ana Lu", "Ana Lu"},
  };
  for (const auto& c : cases) EXPECT_EQ(tts_prompt_base_name(c.entry), c.base) << c.entry;
}

TEST(PromptDir, FromThePackRootCodeAndId) {
  const std::string sep(1, PATH_SEP);
  EXPECT_EQ(tts_prompt_dir("packs" + sep, "es-mx", "1"), "packs" + sep + "es-mx_1_bin" + sep);
  EXPECT_EQ(tts_prompt_dir("packs", "es-mx", "1"), "packs" + sep + "es-mx_1_bin" + sep);
}

TEST_F(PromptLoaderTest, MarkerFormsLoadTheSameRecording) {
  raw("p_hola", 400, 'h');
  for (const char* entry : {"p_hola", "*SYSCOM*p_hola.wav", "*SYSCOM*p_hola", "x*SYSCOM*p_hola.wav",
                            "p_hola.wav.old"}) {
    buf().length = 0;
    tts_load_prompt(sound, log, entry, dir_.dir());
    EXPECT_EQ(contents(), std::string(250, 'h')) << entry;
  }
  EXPECT_EQ(log_, "");
}

TEST_F(PromptLoaderTest, UpperCaseWavEndingStaysInTheFileName) {
  raw("p_hola", 400, 'a');
  raw("p_hola.WAV", 400, 'b');
  tts_load_prompt(sound, log, "*SYSCOM*p_hola.WAV", dir_.dir());
  EXPECT_EQ(contents(), std::string(250, 'b'));
}

TEST_F(PromptLoaderTest, DatFileBeforeRawFile) {
  raw("p_hola", 400, 'r');
  put_file(dir_.file(*tts_dat_name("p_hola") + ".dat"), std::string(300, 'd'));
  tts_load_prompt(sound, log, "*SYSCOM*p_hola.wav", dir_.dir());
  EXPECT_EQ(contents(), std::string(150, 'd'));

  // Without the .dat file the .raw file is read.
  std::filesystem::remove(dir_.file(*tts_dat_name("p_hola") + ".dat"));
  tts_forget_prompts(sound);
  buf().length = 0;
  tts_load_prompt(sound, log, "*SYSCOM*p_hola.wav", dir_.dir());
  EXPECT_EQ(contents(), std::string(250, 'r'));
}

TEST_F(PromptLoaderTest, BytesAreCopiedUnchanged) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  std::string rec = all + all + std::string(150, '\x7f');  // CR, LF and NUL among them
  put_file(dir_.file("p_all.raw"), rec);
  tts_load_prompt(sound, log, "p_all", dir_.dir());
  EXPECT_EQ(contents(), all + all);
}

TEST_F(PromptLoaderTest, TailCut) {
  const struct {
    int32_t before;   // buffer length before the prompt
    size_t recording; // bytes in the prompt's file
    int32_t after;
  } cases[] = {
      {0, 1000, 850},  {0, 150, 0},     {500, 150, 500},  // exactly 150 leaves it unchanged
      {500, 0, 350},                                      // empty recording cuts into the last one
      {0, 100, 0},     {0, 0, 0},       {100, 0, 0},      // never below 0
      {149, 1, 0},     {151, 0, 1},
  };
  for (const auto& c : cases) {
    memset(buf().bytes, 'p', static_cast<size_t>(c.before));
    buf().length = c.before;
    raw("p_x", c.recording, 'x');
    tts_load_prompt(sound, log, "p_x", dir_.dir());
    EXPECT_EQ(buf().length, c.after) << c.before << " + " << c.recording;
  }
}

TEST_F(PromptLoaderTest, PromptsJoinOverTheCutTail) {
  raw("p_a", 1000, 'a');
  raw("p_b", 1000, 'b');
  raw("p_c", 200, 'c');
  for (const char* p : {"p_a", "p_b", "p_c"}) tts_load_prompt(sound, log, p, dir_.dir());
  EXPECT_EQ(contents(), std::string(850, 'a') + std::string(850, 'b') + std::string(50, 'c'));
}

// A recording that cannot be opened leaves the buffer alone (no cut either), and its message
// is followed by the system's reason on a line of its own; anything but a regular file is no
// recording, and a FIFO is never waited on.
TEST_F(PromptLoaderTest, UnopenableRecordingLeavesBufferAloneAndSaysWhy) {
  std::filesystem::create_directory(dir_.file("p_dir.raw"));
  ASSERT_EQ(::mkfifo(dir_.file("p_fifo.raw").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir_.file(*tts_dat_name("p_fifo_dat") + ".dat").c_str(), 0644), 0);
  const struct {
    const char* entry;
    const char* base;
    const char* reason;  // nullptr: no file was tried, so no reason line
  } cases[] = {
      {"*SYSCOM*p_nada.wav", "p_nada", "No such file or directory"},
      {"p_dir", "p_dir", "Is a directory"},
      {"p_fifo", "p_fifo", "Not a regular file"},
      {"p_fifo_dat", "p_fifo_dat", "Not a regular file"},  // not the .raw's absence
      {"../p_nada", "../p_nada", nullptr},
  };
  for (const auto& c : cases) {
    for (int again = 0; again < 2; ++again) {  // the second time from what the run learnt
      log_.clear();
      memset(buf().bytes, 'p', 500);
      buf().length = 500;
      tts_load_prompt(sound, log, c.entry, dir_.dir());
      EXPECT_EQ(buf().length, 500) << c.entry;
      const size_t at = log_.find(std::string("[ERR ] RAW item: [") + c.base + "] is missing ...\n");
      EXPECT_NE(at, std::string::npos) << log_;
      const size_t reason = log_.find("[ERR ] Reason: ");
      if (c.reason == nullptr) {
        EXPECT_EQ(reason, std::string::npos) << log_;
      } else {
        EXPECT_GT(reason, at) << log_;
        EXPECT_NE(log_.find(std::string("[ERR ] Reason: ") + c.reason + "\n"), std::string::npos)
            << log_;
      }
    }
  }
}

TEST_F(PromptLoaderTest, EmptyNameIsMissingAndEmptyDirectoryDoesNothing) {
  raw("p_a", 400, 'a');
  tts_load_prompt(sound, log, "p_a", "");
  EXPECT_EQ(log_, "");
  tts_load_prompt(sound, log, "", dir_.dir());
  EXPECT_EQ(buf().length, 0);
  EXPECT_NE(log_.find("RAW item: [] is missing ..."), std::string::npos);
}

// Names out of a message must not reach files outside the prompt directory.
TEST_F(PromptLoaderTest, NamesThatLeaveThePromptDirectoryAreMissing) {
  std::filesystem::create_directory(dir_.file("pd"));
  std::filesystem::create_directory(dir_.file("pd/sub"));
  const std::string pd = dir_.file("pd/");
  raw("secret", 400, 's');                                  // beside the prompt directory
  put_file(dir_.file("pd/sub/p.raw"), std::string(400, 's'));
  put_file(dir_.file("pd/...raw"), std::string(400, 's'));  // what ".." would open
  put_file(dir_.file("pd/.raw"), std::string(400, 's'));    // what "" would open
  const struct {
    const char* entry;
    const char* base;
  } cases[] = {
      {"../secret", "../secret"},
      {"*SYSCOM*../secret.wav", "../secret"},
      {"..\\secret", "..\\secret"},
      {"sub/p", "sub/p"},
      {"sub\\p.wav", "sub\\p"},
      {"..", ".."},
      {"*SYSCOM*.wav", ""},
  };
  for (const auto& c : cases) {
    log_.clear();
    buf().length = 0;
    tts_load_prompt(sound, log, c.entry, pd);
    EXPECT_EQ(buf().length, 0) << c.entry;
    EXPECT_NE(log_.find(std::string("RAW item: [") + c.base + "] is missing ...\n"),
              std::string::npos)
        << c.entry << ": " << log_;
  }
}

TEST_F(PromptLoaderTest, LongNameWithoutDatNameUsesRaw) {
  const std::string name49(49, 'q');
  const std::string name50(50, 'q');
  put_file(dir_.file(*tts_dat_name(name49) + ".dat"), std::string(400, 'd'));
  raw(name50, 400, 'r');
  testing::internal::CaptureStdout();
  tts_load_prompt(sound, log, name49, dir_.dir());
  tts_load_prompt(sound, log, name50, dir_.dir());
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(contents(), std::string(250, 'd') + std::string(250, 'r'));
  EXPECT_NE(out.find("ERROR!! Name [" + name50 + "] length longer than allowed ...\n"),
            std::string::npos);
}

TEST_F(PromptLoaderTest, OverlongPathIsMissing) {
  const std::string name(2600, 'q');
  raw("q", 400, 'r');
  tts_load_prompt(sound, log, name, dir_.dir());
  EXPECT_EQ(buf().length, 0);
  EXPECT_NE(log_.find("is missing ..."), std::string::npos);
}

TEST_F(PromptLoaderTest, FillLimit) {
  // 9,999,990 in use: 8 more bytes fit (up to 9,999,998), then the warning; the cut applies.
  buf().length = 9999990;
  memset(buf().bytes + 9999990, 0, 10);
  raw("p_long", 20, 'L');
  tts_load_prompt(sound, log, "p_long", dir_.dir());
  EXPECT_EQ(buf().length, 9999998 - 150);
  EXPECT_EQ(buf().bytes[9999990], 'L');  // read, though cut again
  EXPECT_EQ(buf().bytes[9999997], 'L');
  EXPECT_EQ(buf().bytes[9999998], 0);
  EXPECT_NE(log_.find("[WARN] File too long. Item: [p_long] ignored ...\n"), std::string::npos);

  // A later prompt of 150 bytes or more hits the limit again, adding nothing in the end.
  log_.clear();
  raw("p_more", 400, 'M');
  tts_load_prompt(sound, log, "p_more", dir_.dir());
  EXPECT_EQ(buf().length, 9999998 - 150);
  EXPECT_NE(log_.find("File too long. Item: [p_more] ignored ..."), std::string::npos);
}

// A disk that fails part way through a recording: every read after the loader's first fails.
long read_fails(PlatFile, void*, size_t, std::string* err) {
  *err = "Input/output error";
  return -1;
}

TEST_F(PromptLoaderTest, ReadErrorKeepsTheBytesReadAndIsReportedWithItsReason) {
  raw("p_bad", 1000, 'b');
  Statuses statuses;
  tts_load_prompt(sound, log, "p_bad", dir_.dir(), &statuses, read_fails);
  EXPECT_EQ(contents(), std::string(1000 - 150, 'b'));
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0].message, MSG_PROMPT_READ_ERROR);
  EXPECT_EQ(statuses[0].level, TTS_LL_WARN);
  EXPECT_EQ(statuses[0].file, dir_.file("p_bad.raw"));
  EXPECT_EQ(statuses[0].second, "p_bad");
  EXPECT_EQ(statuses[0].reason, "Input/output error");
  EXPECT_EQ(log_, "");  // the caller took it

  // What was cut short is not kept: the prompt spoken again is read again.
  put_file(dir_.file("p_bad.raw"), std::string(1000, 'c'));
  tts_load_prompt(sound, log, "p_bad", dir_.dir(), &statuses);
  EXPECT_EQ(contents(), std::string(850, 'b') + std::string(850, 'c'));
  EXPECT_EQ(statuses.size(), 1u);

  // Without a caller to take it, it is logged.
  buf().length = 0;
  tts_forget_prompts(sound);
  tts_load_prompt(sound, log, "p_bad", dir_.dir(), nullptr, read_fails);
  EXPECT_EQ(messages(), "[WARN] WARNING !! Read error in file [" + dir_.file("p_bad.raw") +
                            "]. Item: [p_bad] cut short ...\n[WARN] Reason: Input/output error\n");
}

TEST_F(PromptLoaderTest, RecordingThatJustFitsGivesNoWarning) {
  buf().length = 9999988;
  raw("p_fit", 10, 'F');
  tts_load_prompt(sound, log, "p_fit", dir_.dir());
  EXPECT_EQ(buf().length, 9999998 - 150);
  EXPECT_EQ(log_.find("File too long"), std::string::npos) << log_;
}

TEST_F(PromptLoaderTest, EachRecordingIsReadOncePerRun) {
  raw("p_a", 400, 'a');
  tts_load_prompt(sound, log, "p_a", dir_.dir());
  std::filesystem::remove(dir_.file("p_a.raw"));
  tts_load_prompt(sound, log, "*SYSCOM*p_a.wav", dir_.dir());  // the same recording, not read again
  EXPECT_EQ(contents(), std::string(500, 'a'));
  // A missing one stays missing for the run, and is reported every time.
  tts_load_prompt(sound, log, "p_none", dir_.dir());
  put_file(dir_.file("p_none.raw"), std::string(400, 'n'));
  tts_load_prompt(sound, log, "p_none", dir_.dir());
  EXPECT_EQ(contents(), std::string(500, 'a'));
  size_t reports = 0;
  for (size_t at = 0; (at = log_.find("RAW item: [p_none] is missing", at)) != std::string::npos; ++at) {
    ++reports;
  }
  EXPECT_EQ(reports, 2u);
  // The next run reads the files as they are now.
  tts_forget_prompts(sound);
  buf().length = 0;
  tts_load_prompt(sound, log, "p_a", dir_.dir());
  tts_load_prompt(sound, log, "p_none", dir_.dir());
  EXPECT_EQ(contents(), std::string(250, 'n'));
}

// Two stores in one process, as two runs or explanations: what one read, or found missing,
// is not what the other sees.
TEST_F(PromptLoaderTest, StoresDoNotShareWhatTheyLearnt) {
  raw("p_a", 400, 'a');
  tts_load_prompt(sound, log, "p_a", dir_.dir());
  tts_load_prompt(sound, log, "p_none", dir_.dir());
  put_file(dir_.file("p_a.raw"), std::string(400, 'b'));
  put_file(dir_.file("p_none.raw"), std::string(400, 'n'));
  SoundStore other;
  tts_load_prompt(other, log, "p_a", dir_.dir());
  tts_load_prompt(other, log, "p_none", dir_.dir());
  EXPECT_EQ(tts_sample_text(other.buffer), std::string(250, 'b') + std::string(250, 'n'));
  // The first store still speaks what it read, and still misses what it found missing.
  tts_load_prompt(sound, log, "p_a", dir_.dir());
  tts_load_prompt(sound, log, "p_none", dir_.dir());
  EXPECT_EQ(contents(), std::string(500, 'a'));
}

TEST_F(PromptLoaderTest, FindPromptFileNamesWhatTheLoaderReads) {
  raw("p_raw", 10, 'r');
  raw("p_both", 10, 'r');
  put_file(dir_.file(*tts_dat_name("p_both") + ".dat"), std::string(10, 'd'));
  std::filesystem::create_directory(dir_.file("p_dir.raw"));
  put_file(dir_.file("p_sep.raw"), "x");
  const struct {
    std::string prompt;
    std::string file;  // empty: missing
  } cases[] = {
      {"*SYSCOM*p_raw.wav", "p_raw.raw"},
      {"p_both", *tts_dat_name("p_both") + ".dat"},
      {"p_dir", ""},
      {"p_nothing", ""},
      {"..", ""},
      {"p\\sep", ""},
      {"sub/p_raw", ""},
      {std::string(2600, 'q'), ""},
  };
  for (const auto& c : cases) {
    const std::string want = c.file.empty() ? "" : dir_.file(c.file);
    EXPECT_EQ(tts_find_prompt_file(c.prompt, dir_.dir()), want) << c.prompt.substr(0, 40);
  }
  EXPECT_EQ(tts_find_prompt_file("p_raw", ""), "");
}

TEST_F(PromptLoaderTest, KeptRecordingsGiveWhatReadingAgainGives) {
  // Random runs: loading with what the run has read equals reading every file again, byte for
  // byte, with the same log.
  make_run_recordings();
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    int32_t start = 0;
    const std::vector<const char*> run = random_run(&rng, &start);
    std::string results[2];
    std::string logs[2];
    for (int plain = 0; plain < 2; ++plain) {
      tts_forget_prompts(sound);
      memset(buf().bytes, 'z', 16);
      buf().length = start;
      log_.clear();
      for (const char* name : run) {
        if (plain) tts_forget_prompts(sound);
        tts_load_prompt(sound, log, name, dir_.dir());
      }
      const int32_t from = std::min(start, SAMPLE_BUFFER_FILL_LIMIT - 70000);
      results[plain] = std::to_string(buf().length) + ":" +
                       contents().substr(static_cast<size_t>(std::min(from, buf().length)));
      logs[plain] = messages();
    }
    ASSERT_EQ(results[0], results[1]) << "round " << round;
    ASSERT_EQ(logs[0], logs[1]) << "round " << round;
  }
}

TEST_F(PromptLoaderTest, ManyRecordingsOutgrowTheRoomBesideTheAnnouncement) {
  // Every recording read stays whole beside the announcement, which keeps only one byte of each
  // (151 bytes, less the cut): thousands of them outgrow that room, and the announcement is
  // then settled at the buffer's start, prompts spoken again among them, with the same bytes
  // as the plain join.
  const int distinct = (SAMPLE_STORE_SLACK / PROMPT_TAIL_CUT + 100) * 7 / 6 + 1;
  std::string expected;
  for (int i = 0; i < distinct; ++i) {
    const char v = static_cast<char>('A' + i % 50);
    put_file(dir_.file("p" + std::to_string(i) + ".raw"), std::string(151, v));
  }
  tts_forget_prompts(sound);
  for (int i = 0; i < distinct; ++i) {
    const int spoken = i % 7 == 6 ? i / 2 : i;  // now and then one spoken before
    tts_load_prompt(sound, log, "p" + std::to_string(spoken), dir_.dir());
    expected += std::string(151, static_cast<char>('A' + spoken % 50));
    expected.resize(expected.size() - 150);
  }
  // A long recording after them still has all the room the announcement has left.
  const size_t room = static_cast<size_t>(SAMPLE_BUFFER_FILL_LIMIT + 1) - expected.size();
  put_file(dir_.file("p_long.raw"), std::string(room, 'L'));
  tts_load_prompt(sound, log, "p_long", dir_.dir());
  expected += std::string(room - 150, 'L');
  EXPECT_EQ(contents(), expected);
  EXPECT_EQ(buf().length, static_cast<int32_t>(expected.size()));
}

TEST_F(PromptLoaderTest, MeasuringGivesWhatLoadingGives) {
  // Random runs: working the announcement out from the files' sizes gives the length after
  // every prompt, the file and the messages that loading the bytes gives.
  make_run_recordings();
  std::mt19937 rng(12);
  for (int round = 0; round < 200; ++round) {
    int32_t start = 0;
    const std::vector<const char*> run = random_run(&rng, &start);
    std::string results[2];
    std::string logs[2];
    for (int measured = 0; measured < 2; ++measured) {
      tts_forget_prompts(sound);
      buf().length = start;
      int32_t length = start;
      log_.clear();
      for (const char* name : run) {
        std::string file;
        if (measured) {
          tts_measure_prompt(log, name, dir_.dir(), &length, &file);
        } else {
          tts_load_prompt(sound, log, name, dir_.dir());
          length = buf().length;
          file = tts_find_prompt_file(name, dir_.dir());
        }
        results[measured] += std::to_string(length) + " " + file + "\n";
      }
      logs[measured] = messages();
    }
    ASSERT_EQ(results[1], results[0]) << "round " << round;
    ASSERT_EQ(logs[1], logs[0]) << "round " << round;
  }
  // Measuring leaves the buffer alone.
  buf().length = 0;
  int32_t length = 0;
  std::string file;
  tts_measure_prompt(log, "p_5", dir_.dir(), &length, &file);
  EXPECT_EQ(length, 850);
  EXPECT_EQ(buf().length, 0);
}

}  // namespace

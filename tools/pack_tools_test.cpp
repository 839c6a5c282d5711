// The pack tools end to end on a small pack: build (synthesised, imported and silent prompts),
// determinism and partial rebuilds, check, and explain; and the default pack's sources.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "audio/prompt_loader.h"
#include "explain/explain.h"
#include "lang_es_mx/vocabulary.h"
#include "langpack/language_reader.h"
#include "langpack/scramble.h"
#include "pack_build/check_pack.h"
#include "pack_build/pack_coverage.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_lead_in.h"
#include "pack_build/pack_manifest.h"
#include "pack_build/pack_test_util.h"
#include "pack_build/pack_util.h"
#include "sound_prep/mulaw.h"
#include "sound_prep/recording.h"
#include "tools/commands.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* RULES =
    "<LANGUAGE> prueba\n"
    "SALUDO : p_hola.wav\n"
    "PUNTOS <VAR_NUMBER_ES_M> : p_tiene.wav #1 p_punto.wav/p_puntos.wav/1\n"
    "DEFAULT : p_hola.wav\n";
constexpr const char* CONTENTS =
    "<LANGUAGE> prueba\n"
    "p_hola.wav:Hola\n"
    "p_tiene.wav:Tiene\n"
    "p_punto.wav:punto\n"
    "p_puntos.wav:puntos\n";

// Sources whose verbaliser prompts are short silences except M2, which is spoken; the rule
// recordings are spoken from their contents, and p_hola comes from a WAV recording.
class SmallPack : public PackTreeTest {
 protected:
  void SetUp() override {
    pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=3\nversion=9\n");
    pack_test_write(src_ + "/rules.txt", RULES);
    pack_test_write(src_ + "/contents.txt", CONTENTS);
    write_transcripts("dos");
    fs::create_directories(rec_);
    pack_test_write_tone(rec_ + "/p_hola.wav", 44100, 400, 0.5);
  }

  void write_transcripts(const std::string& two) {
    std::string t;
    for (const std::string& name : es_mx_prompt_vocabulary()) {
      t += name + "\t" + (name == "M2" ? two : "{silence 20}") + "\n";
    }
    pack_test_write(src_ + "/transcripts.txt", t);
  }

  int build(const std::string& out, bool with_recordings = true) {
    std::string stdout_text;
    std::vector<std::string> args = {"build", src_, out};
    if (with_recordings) {
      args.push_back("--recordings");
      args.push_back(rec_);
    }
    return pack_test_run(cmd_build, args, &stdout_text);
  }

  std::string prompt_file(const std::string& out, const std::string& name) {
    return out + "/" + pack_prompt_dir_name("es-mx", 3) + "/" + *tts_dat_name(name) + ".dat";
  }

  static std::map<std::string, std::string> tree(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = pack_test_read(e.path());
    }
    return files;
  }
};

TEST_F(SmallPack, BuildWritesStoredFilesAndOneRecordingPerPrompt) {
  ASSERT_EQ(build(out_), 0);
  EXPECT_EQ(tts_unscramble_text(pack_test_read(out_ + "/rules")), RULES);
  EXPECT_NE(pack_test_read(out_ + "/rules"), RULES);
  EXPECT_EQ(tts_unscramble_text(pack_test_read(out_ + "/contents")), CONTENTS);
  EXPECT_EQ(pack_test_read(out_ + "/pack.cfg"),
            "id=3\ncode=es-mx\nversion=9\nrules=rules\ncontents=contents\n");

  std::vector<std::string> names = es_mx_prompt_vocabulary();
  for (const char* n : {"p_hola", "p_tiene", "p_punto", "p_puntos"}) names.push_back(n);
  EXPECT_EQ(fs::directory_iterator(out_ + "/es-mx_3_bin") == fs::directory_iterator(), false);
  EXPECT_EQ(pack_test_count_entries(out_ + "/es-mx_3_bin"), names.size());
  for (const std::string& n : names) {
    const std::string bytes = pack_test_read(prompt_file(out_, n));
    ASSERT_GT(bytes.size(), PROMPT_TAIL_BYTES) << n;
    EXPECT_EQ(bytes.substr(bytes.size() - PROMPT_TAIL_BYTES),
              std::string(PROMPT_TAIL_BYTES, static_cast<char>(MULAW_SILENCE)))
        << n;
  }
  // 20 ms of silence; the imported tone is 400 ms plus the trim margins.
  EXPECT_EQ(pack_test_read(prompt_file(out_, "M0")).size(), 160 + PROMPT_TAIL_BYTES);
  const std::string hola = pack_test_read(prompt_file(out_, "p_hola"));
  EXPECT_NEAR(static_cast<double>(hola.size() - PROMPT_TAIL_BYTES),
              0.4 * PROMPT_RATE + (TRIM_LEAD_MS + TRIM_TAIL_MS) * PROMPT_RATE / 1000, 40);
  // Spoken prompts are sound, not silence.
  for (const char* n : {"M2", "p_puntos"}) {
    const std::string b = pack_test_read(prompt_file(out_, n));
    int loud = 0;
    for (char c : b) loud += std::abs(mulaw_decode(static_cast<uint8_t>(c))) > 3000;
    EXPECT_GT(loud, 200) << n;
  }
}

// join_silence lengthens every spoken and recorded prompt by exactly its samples and leaves the
// silent prompts (the digit pauses) as they were; a rebuild makes exactly those again.
TEST_F(SmallPack, JoinSilenceFollowsEverySpokenPromptAndNoPause) {
  ASSERT_EQ(build(out_), 0);
  std::map<std::string, size_t> before;
  for (const char* n : {"p_hola", "M2", "p_tiene", "M0"}) before[n] = pack_test_read(prompt_file(out_, n)).size();
  pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=3\nversion=9\njoin_silence=150\n");
  ASSERT_EQ(build(out_), 0);
  for (const char* n : {"p_hola", "M2", "p_tiene"}) {
    const std::string b = pack_test_read(prompt_file(out_, n));
    ASSERT_EQ(b.size(), before[n] + 1200) << n;
    EXPECT_EQ(b.substr(b.size() - 1200 - PROMPT_TAIL_BYTES),
              std::string(1200 + PROMPT_TAIL_BYTES, static_cast<char>(MULAW_SILENCE)))
        << n;
  }
  EXPECT_EQ(pack_test_read(prompt_file(out_, "M0")).size(), before["M0"]);
  pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=3\nversion=9\njoin_silence=-1\n");
  EXPECT_EQ(build(out_), 1);
}

// lead_in: the stored rules, read back by the system's reader, are the source rules with the
// silent prompt first in each; the prompt is exactly that long; the rules file stays as written.
TEST_F(SmallPack, LeadInIsFirstInEveryStoredRuleAndExactlyItsLength) {
  pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=3\nversion=9\nlead_in=300\n");
  ASSERT_EQ(build(out_), 0);
  CheckOptions source;
  source.rules_path = src_ + "/rules.txt";
  source.form = PackFileForm::PLAIN;
  source.id = 3;
  CheckOptions built = source;
  built.rules_path = out_ + "/rules";
  built.form = PackFileForm::STORED;
  RuleList expected, got;
  ContentsList none;
  ASSERT_TRUE(check_load_lists(source, &expected, &none).loaded);
  ASSERT_TRUE(check_load_lists(built, &got, &none).loaded);
  pack_lead_in_rule_list(&expected);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].name, expected[i].name);
    EXPECT_EQ(check_format_items(got[i]), check_format_items(expected[i])) << got[i].name;
    EXPECT_EQ(got[i].prompts.front().text, LEAD_IN_ITEM) << got[i].name;
  }
  EXPECT_EQ(pack_test_read(src_ + "/rules.txt"), RULES);
  EXPECT_EQ(tts_unscramble_text(pack_test_read(out_ + "/contents")),
            "<LANGUAGE> prueba\nlead_in.wav:\n" + std::string(CONTENTS).substr(18));
  EXPECT_EQ(pack_test_read(prompt_file(out_, LEAD_IN_PROMPT)),
            std::string(2400 + PROMPT_TAIL_BYTES, static_cast<char>(MULAW_SILENCE)));
  std::string out;
  EXPECT_EQ(pack_test_run(cmd_check, {"check", out_}, &out), 0) << out;
  EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("nothing uses"), std::string::npos) << out;
  EXPECT_EQ(out.find("without a contents entry"), std::string::npos) << out;

  // Without the key again, the pack is what it was before it had one.
  const std::string plain = tmp_.file("plain");
  pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=3\nversion=9\n");
  ASSERT_EQ(build(out_), 0);
  ASSERT_EQ(build(plain), 0);
  EXPECT_EQ(tree(out_), tree(plain));

  // Out of range, or a name the pack already uses: refused.
  for (const char* value : {"-1", "2001", "x"}) {
    pack_test_write(src_ + "/pack.cfg", std::string("code=es-mx\nid=3\nversion=9\nlead_in=") + value + "\n");
    EXPECT_EQ(build(out_), 1) << value;
  }
  pack_test_write(src_ + "/pack.cfg", "code=es-mx\nid=3\nversion=9\nlead_in=300\n");
  pack_test_write(src_ + "/rules.txt", std::string(RULES) + "PAUSA : lead_in.wav\n");
  pack_test_write(src_ + "/contents.txt", std::string(CONTENTS) + "lead_in.wav:pausa\n");
  EXPECT_EQ(build(out_), 1);
}

TEST_F(SmallPack, BuildIsDeterministicAndRedoesOnlyWhatChanged) {
  ASSERT_EQ(build(out_), 0);
  const std::string again = tmp_.file("again");
  ASSERT_EQ(build(again), 0);
  const auto first = tree(out_);
  EXPECT_EQ(first, tree(again));

  // Change one transcript: a rebuild changes that prompt only, and equals a fresh build.
  const std::string tiene = prompt_file(out_, "p_tiene");
  const auto tiene_time = fs::last_write_time(tiene);
  write_transcripts("dos dos");
  ASSERT_EQ(build(out_), 0);
  const auto second = tree(out_);
  EXPECT_EQ(fs::last_write_time(tiene), tiene_time);
  size_t changed = 0;
  for (const auto& [name, bytes] : second) changed += first.at(name) != bytes;
  EXPECT_EQ(changed, 2u);  // M2's recording and the manifest
  const std::string fresh = tmp_.file("fresh");
  ASSERT_EQ(build(fresh), 0);
  EXPECT_EQ(second, tree(fresh));

  // Without the recordings directory p_hola is spoken from its contents instead.
  const std::string hola = pack_test_read(prompt_file(out_, "p_hola"));
  ASSERT_EQ(build(out_, false), 0);
  EXPECT_NE(pack_test_read(prompt_file(out_, "p_hola")), hola);
}

TEST_F(SmallPack, BuildRefusesPromptsWithoutASource) {
  pack_test_write(src_ + "/transcripts.txt", "M2\tdos\n");
  EXPECT_EQ(build(out_), 1);
  EXPECT_FALSE(fs::exists(out_ + "/rules"));
  pack_test_write(src_ + "/rules.txt", "<LANGUAGE>\nSALUDO p_hola.wav\n");
  write_transcripts("dos");
  EXPECT_EQ(build(out_), 1);  // the reader rejects the rule line
  // Two prompts whose files would be one on a file system that ignores letter case.
  pack_test_write(src_ + "/rules.txt", "<LANGUAGE>\nSALUDO : p_hola.wav P_HOLA.wav\n");
  pack_test_write(src_ + "/contents.txt", "<LANGUAGE>\np_hola.wav:Hola\nP_HOLA.wav:HOLA\n");
  EXPECT_EQ(build(out_), 1);
  pack_test_write(src_ + "/rules.txt", "<LANGUAGE>\nSALUDO : p_hola.wav\n");
  EXPECT_EQ(build(out_), 0);
}

TEST_F(SmallPack, CheckFindsMissingAndUnusedRecordings) {
  ASSERT_EQ(build(out_), 0);
  std::string out;
  testing::internal::CaptureStdout();
  EXPECT_EQ(pack_check_directory(out_), 0);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("nothing uses"), std::string::npos) << out;

  fs::remove(prompt_file(out_, "p_puntos"));
  fs::remove(prompt_file(out_, "K_at"));
  pack_test_write(out_ + "/es-mx_3_bin/p_extra.raw", "x");
  testing::internal::CaptureStdout();
  EXPECT_EQ(pack_check_directory(out_), 1);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("missing recordings (2)"), std::string::npos) << out;
  EXPECT_NE(out.find("K_at  (verbalisers)"), std::string::npos) << out;
  EXPECT_NE(out.find("p_puntos  (rule PUNTOS)"), std::string::npos) << out;
  EXPECT_NE(out.find("p_extra"), std::string::npos) << out;

  // A built pack.cfg with CR LF lines reads as with LF lines.
  std::string crlf;
  for (const std::string& line : pack_lines(pack_test_read(out_ + "/pack.cfg"))) crlf += line + "\r\n";
  pack_test_write(out_ + "/pack.cfg", crlf);
  testing::internal::CaptureStdout();
  EXPECT_EQ(pack_check_directory(out_), 1);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("missing recordings (2)"), std::string::npos) << out;

  // The sources themselves are complete.
  testing::internal::CaptureStdout();
  EXPECT_EQ(pack_check_directory(src_), 0);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
}

// A symbolic link that points at itself is a failure with a message, never an abort.
TEST_F(SmallPack, SymlinkLoopsAreRefusedOrSkipped) {
  const std::string loop = tmp_.file("loop");
  fs::create_directory_symlink(loop, loop);
  std::string out;
  EXPECT_EQ(pack_test_run(cmd_build, {"build", src_, out_, "--recordings", loop}, &out), 1);
  EXPECT_EQ(pack_test_run(cmd_build, {"build", src_, loop}, &out), 1);
  // In the prompt directory a looping entry is no recording; the pack stays complete.
  ASSERT_EQ(build(out_), 0);
  const std::string looped = out_ + "/es-mx_3_bin/" + *tts_dat_name("p_loop") + ".dat";
  fs::create_symlink(looped, looped);
  testing::internal::CaptureStdout();
  EXPECT_EQ(pack_check_directory(out_), 0);
  out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("p_loop"), std::string::npos) << out;
}

TEST_F(SmallPack, ExplainShowsRuleSlotsFilesAndDurations) {
  ASSERT_EQ(build(out_), 0);
  // The built pack directory serves as the configuration directory.
  pack_test_write(out_ + "/tts_quorva.cfg", pack_test_read(out_ + "/pack.cfg") + "lpdat=" + out_ + "\n");
  fs::remove(prompt_file(out_, "p_tiene"));
  std::string out;
  EXPECT_EQ(pack_test_run(cmd_explain, {"explain", out_ + "/", "PUNTOS 2"}, &out), 0);
  EXPECT_NE(out.find("rule: PUNTOS <VAR_NUMBER_ES_M>"), std::string::npos) << out;
  EXPECT_NE(out.find("#1 <VAR_NUMBER_ES_M> \"2\""), std::string::npos) << out;
  EXPECT_NE(out.find("prompts: 3"), std::string::npos) << out;
  EXPECT_NE(out.find("*SYSCOM*p_tiene.wav"), std::string::npos) << out;
  EXPECT_NE(out.find("MISSING"), std::string::npos) << out;
  const std::string dat = *tts_dat_name("p_puntos") + ".dat";
  EXPECT_NE(out.find(dat), std::string::npos) << out;
  EXPECT_NE(out.find("1 prompts missing"), std::string::npos) << out;

  // A recording of 20 ms: its duration is what the loader keeps of it.
  EXPECT_EQ(pack_test_run(cmd_explain, {"explain", out_ + "/", "SALUDO"}, &out), 0);
  EXPECT_NE(out.find(*tts_dat_name("p_hola") + ".dat"), std::string::npos) << out;
  const double hola = (pack_test_read(prompt_file(out_, "p_hola")).size() - PROMPT_TAIL_CUT) / 8000.0;
  char total[64];
  std::snprintf(total, sizeof total, "total: %.3f s of sound\n", hola);
  EXPECT_NE(out.find(total), std::string::npos) << out;

  // Mode 1 gives the contents texts; the DEFAULT rule takes anything else.
  EXPECT_EQ(pack_test_run(cmd_explain, {"explain", out_ + "/", "PUNTOS 1", "--mode", "1"}, &out), 0);
  EXPECT_NE(out.find("punto "), std::string::npos) << out;
  EXPECT_EQ(pack_test_run(cmd_explain, {"explain", out_ + "/", "otra cosa"}, &out), 0);
  EXPECT_NE(out.find("rule: DEFAULT"), std::string::npos) << out;

  // No configuration: a message, status 1.
  EXPECT_EQ(pack_test_run(cmd_explain, {"explain", tmp_.file("none") + "/", "SALUDO"}, &out), 1);
}

// Every source the tools read is read as the system reads its pack files: a FIFO or a device
// in its place is refused at once (never waited on, never read), a file beyond the size bound
// by its size (a sparse one is never read), a source line beyond the line bound by its line.
// Each command ends with status 1 and says which file and why.
TEST_F(SmallPack, HostileSourcesAreRefusedAtOnce) {
  ASSERT_EQ(build(out_), 0);
  pack_test_write(out_ + "/tts_quorva.cfg", pack_test_read(out_ + "/pack.cfg") + "lpdat=" + out_ + "\n");
  const std::string fifo = tmp_.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sparse = tmp_.file("sparse");
  std::ofstream(sparse).close();
  fs::resize_file(sparse, static_cast<uintmax_t>(LANG_FILE_LIMIT) + 1);
  const std::string long_line = tmp_.file("long.txt");
  pack_test_write(long_line, "M2\tdos\nM1\t" + std::string(LANG_LINE_LIMIT, 'u') + "\n");
  const char* not_regular = ": Not a regular file";
  const char* too_large = ": File too large (more than 64 MiB)";
  const std::string fresh = tmp_.file("fresh");
  struct Case {
    const char* what;
    std::string planted;  // the source replaced by a link to the hostile file
    std::string hostile;
    int (*cmd)(int, char**);
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {"rules a FIFO", src_ + "/rules.txt", fifo, cmd_build, {"build", src_, fresh},
       src_ + "/rules.txt" + not_regular},
      {"contents a device", src_ + "/contents.txt", "/dev/zero", cmd_build, {"build", src_, fresh},
       src_ + "/contents.txt" + not_regular},
      {"settings too large", src_ + "/pack.cfg", sparse, cmd_build, {"build", src_, fresh},
       src_ + "/pack.cfg" + too_large},
      {"recordings map a FIFO", src_ + "/recordings.txt", fifo, cmd_check, {"check", src_},
       src_ + "/recordings.txt" + not_regular},
      {"transcripts a device", src_ + "/transcripts.txt", "/dev/zero", cmd_check, {"check", src_},
       src_ + "/transcripts.txt" + not_regular},
      {"built pack.cfg a FIFO", out_ + "/pack.cfg", fifo, cmd_check, {"check", out_},
       out_ + "/pack.cfg" + not_regular},
      {"transcript line too long", src_ + "/transcripts.txt", long_line, cmd_build,
       {"build", src_, fresh}, "transcripts.txt:2: line longer than 1022 bytes"},
      {"recording too large", rec_ + "/p_hola.wav", sparse, cmd_build,
       {"build", src_, fresh, "--recordings", rec_}, rec_ + "/p_hola.wav" + too_large},
      {"explain's transcripts a FIFO", "", fifo, cmd_explain,
       {"explain", out_ + "/", "SALUDO", "--transcripts", fifo}, fifo + not_regular},
      {"scramble a FIFO", "", fifo, cmd_scramble, {"scramble", fifo, fresh}, fifo + "'" + not_regular},
      {"unscramble a device", "", "/dev/zero", cmd_unscramble, {"unscramble", "/dev/zero", fresh},
       "'/dev/zero'" + std::string(not_regular)},
      {"scramble too large", "", sparse, cmd_scramble, {"scramble", sparse, fresh},
       sparse + "'" + too_large},
  };
  for (const Case& c : cases) {
    const std::string saved = tmp_.file("saved");
    if (!c.planted.empty()) {
      ASSERT_TRUE(!fs::exists(c.planted) || (fs::rename(c.planted, saved), true)) << c.what;
      fs::create_symlink(c.hostile, c.planted);
    }
    testing::internal::CaptureStderr();
    std::string out;
    const int status = pack_test_run(c.cmd, c.args, &out);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_NE((out + err).find(c.says), std::string::npos) << c.what << ": " << out << err;
    // A source read before any work: nothing made (build may have made its empty directory).
    // A recording is read by the worker of its prompt, while the others make theirs.
    if (c.planted != rec_ + "/p_hola.wav") {
      EXPECT_TRUE(!fs::exists(fresh) || (fs::is_directory(fresh) && fs::is_empty(fresh))) << c.what;
    }
    fs::remove_all(fresh);
    if (!c.planted.empty()) {
      fs::remove(c.planted);
      if (fs::exists(saved)) fs::rename(saved, c.planted);
    }
  }
}

TEST(DefaultPack, SourcesCoverEveryPromptAndNothingIsUnused) {
  std::string out;
  testing::internal::CaptureStdout();
  const int status = pack_check_directory(pack_test_source_dir() + "/packs/es-mx");
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("nothing uses"), std::string::npos) << out;
  EXPECT_EQ(out.find("without a contents entry"), std::string::npos) << out;
}

// The whole default pack: every transcript speaks, and the built pack is complete.
TEST(DefaultPack, BuildsCompleteFromItsSources) {
  PackTempDir tmp;
  std::string out;
  ASSERT_EQ(pack_test_run(cmd_build, {"build", pack_test_source_dir() + "/packs/es-mx", tmp.path()},
                          &out),
            0);
  testing::internal::CaptureStdout();
  const int status = pack_check_directory(tmp.path());
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("nothing uses"), std::string::npos) << out;
}

// The human-voice pack, where the test command installed its recordings
// (QUORVA_HUMAN_VOICE_DIR): complete, and not one prompt from the synthetic voice.
TEST(HumanVoicePack, BuildsCompleteFromTheTalentsRecordingsAlone) {
  const char* recordings = std::getenv("QUORVA_HUMAN_VOICE_DIR");
  if (!recordings || !fs::is_directory(recordings)) GTEST_SKIP() << "no human voice recordings";
  PackTempDir tmp;
  std::string out;
  ASSERT_EQ(pack_test_run(cmd_build,
                          {"build", "--recordings", recordings,
                           pack_test_source_dir() + "/packs/es-mx-voz", tmp.path()},
                          &out),
            0);
  for (const std::string& dir : {tmp.path(), pack_test_source_dir() + "/packs/es-mx-voz"}) {
    EXPECT_EQ(pack_test_run(cmd_check, {"check", dir}, &out), 0) << out;
    EXPECT_NE(out.find("made from: recording "), std::string::npos) << out;
    EXPECT_EQ(out.find(" voice "), std::string::npos) << out;
    EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
    EXPECT_EQ(out.find("nothing uses"), std::string::npos) << out;
    EXPECT_NE(out.find("does not say (unsaid in pack.cfg)"), std::string::npos) << out;
  }

  // The mailbox summary and the number before a noun (with the extended vocabulary's "ciento",
  // "un" and "de" after whole millions), and an accented letter spelled by its base letter: a
  // rule of the pack says the words, and every prompt but the lead-in is one of the talent's
  // recordings.
  pack_test_write(tmp.file("tts_quorva.cfg"),
                  pack_test_read(tmp.file("pack.cfg")) + "lpdat=" + tmp.path() + "\n");
  const auto manifest = pack_read_manifest(pack_test_read(tmp.file("manifest.txt")));
  RunContext run;
  ExplainPack pack;
  std::string err;
  ASSERT_TRUE(explain_load_pack(run, tmp.path() + "/", 0, &pack, &err)) << err;
  ASSERT_TRUE(explain_read_transcripts(
      pack_test_source_dir() + "/packs/es-mx-voz/transcripts.txt", &pack.transcripts, &err))
      << err;
  struct Said {
    const char* message;
    const char* words;
  };
  const Said said[] = {
      {"MENSAJES 2|1|3", "Usted tiene dos mensajes nuevos uno urgente y tres mensajes viejos"},
      {"MENSAJES 1|1|0", "Usted tiene un mensaje urgente"},
      {"MENSAJES 0|0|0", "Usted no tiene mensajes"},
      {"MENSAJES 115|1|101",
       "Usted tiene ciento quince mensajes nuevos uno urgente y ciento un mensajes viejos"},
      {"MENSAJES 1000000|0|0", "Usted tiene un millón de mensajes nuevos"},
      {"BUZON 21", "Usted tiene veintiún mensajes"},
      {"BUZON 100", "Usted tiene cien mensajes"},
      {"BUZON 101", "Usted tiene ciento un mensajes"},
      {"BUZON 115", "Usted tiene ciento quince mensajes"},
      {"BUZON 1121", "Usted tiene mil ciento veintiún mensajes"},
      {"BUZON 1000000", "Usted tiene un millón de mensajes"},
      {"BUZON 1000000000", "Usted tiene mil millones de mensajes"},
      {"OPCION 115", "Presione ciento quince"},
      {"RECIBIDO 3/15/2115", "Recibido quince de marzo de dos mil ciento quince"},
      {"DELETREO José", "jota o ese e"},
  };
  for (const Said& s : said) {
    const Explanation ex = explain_message(pack, s.message, "es-mx");
    EXPECT_TRUE(ex.translated && !ex.default_rule) << s.message;
    EXPECT_EQ(ex.missing, 0u) << s.message;
    ASSERT_GT(ex.prompts.size(), 1u) << s.message;
    EXPECT_EQ(tts_prompt_base_name(ex.prompts[0].entry), LEAD_IN_PROMPT) << s.message;
    std::string words;
    for (size_t i = 1; i < ex.prompts.size(); ++i) {
      auto it = manifest.find(tts_prompt_base_name(ex.prompts[i].entry));
      ASSERT_NE(it, manifest.end()) << s.message << ": " << ex.prompts[i].entry;
      EXPECT_EQ(it->second.source, MANIFEST_SOURCE_RECORDING) << s.message << ": " << ex.prompts[i].entry;
      words += (words.empty() ? "" : " ") + ex.prompts[i].text;
    }
    EXPECT_EQ(words, s.words) << s.message;
  }
}

// The US English pack, where the test command installed its recordings
// (QUORVA_EN_US_VOICE_DIR): complete, most prompts recorded and the rest synthesised.
TEST(HumanVoicePack, TheEnglishPackBuildsCompleteFromRecordingsAndTheSyntheticVoice) {
  const char* recordings = std::getenv("QUORVA_EN_US_VOICE_DIR");
  if (!recordings || !fs::is_directory(recordings)) GTEST_SKIP() << "no US English recordings";
  PackTempDir tmp;
  std::string out;
  ASSERT_EQ(pack_test_run(cmd_build,
                          {"build", "--recordings", recordings,
                           pack_test_source_dir() + "/packs/en-us", tmp.path()},
                          &out),
            0);
  EXPECT_EQ(pack_test_run(cmd_check, {"check", tmp.path()}, &out), 0) << out;
  EXPECT_NE(out.find("made from: recording 169 silence 1 voice 57\n"), std::string::npos) << out;
  EXPECT_NE(out.find("nothing missing"), std::string::npos) << out;
  EXPECT_EQ(out.find("nothing uses"), std::string::npos) << out;
}

}  // namespace

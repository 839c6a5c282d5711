// The first complete run: a message through quorva-tts becomes a mu-law WAV file made of the
// pack's recordings in speaking order, which an independent reader accepts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/audio_tiny_pack.h"
#include "tests/proc_util.h"

namespace {

using Names = std::vector<std::string>;

uint32_t u32_at(const std::string& s, size_t off) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[off + i]);
  return v;
}

bool has(const ProcResult& r, const std::string& text) {
  return r.out.find(text) != std::string::npos;
}

// sox and soxi from PATH (run_process takes no shell).
ProcResult tool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/usr/bin/env"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(argv);
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

class AudioRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pack_.recording("p_hola", 0x11);
    pack_.recording("p_mundo", 0x22);
    pack_.recording("p_adios", 0x33);
  }
  std::string wav() const { return read_text_file(pack_.sound_path()); }
  TinyPack pack_;
};

TEST_F(AudioRunTest, MessageBecomesTheRecordingsInOrder) {
  pack_.write({"HOLA : p_hola.wav p_mundo.wav p_adios.wav p_hola.wav"});
  const ProcResult r = pack_.run("HOLA");
  ASSERT_EQ(r.status, 1) << r.out;
  const std::string w = wav();
  EXPECT_EQ(pack_.spoken(w), (Names{"p_hola", "p_mundo", "p_adios", "p_hola"}));
  const uint32_t n = 4 * TinyPack::SPOKEN;
  ASSERT_EQ(w.size(), 58 + n);
  EXPECT_EQ(w.substr(0, 4), "RIFF");
  EXPECT_EQ(u32_at(w, 4), n + 50);
  EXPECT_EQ(u32_at(w, 46), n);
  EXPECT_EQ(u32_at(w, 54), n);
  EXPECT_EQ(list_dir(pack_.dir().file("www/sounds")), Names{TinyPack::SOUND_NAME});
}

TEST_F(AudioRunTest, SoxReadsEightKilohertzMonoMuLaw) {
  pack_.write({"HOLA : p_hola.wav p_mundo.wav"});
  ASSERT_EQ(pack_.run("HOLA").status, 1);
  const std::string path = pack_.sound_path();
  const ProcResult v = tool({"sox", "--version"});
  ASSERT_EQ(v.status, 0) << "sox is needed by this test";
  EXPECT_EQ(trimmed(tool({"soxi", "-r", path}).out), "8000");
  EXPECT_EQ(trimmed(tool({"soxi", "-c", path}).out), "1");
  EXPECT_EQ(trimmed(tool({"soxi", "-b", path}).out), "8");
  EXPECT_EQ(trimmed(tool({"soxi", "-e", path}).out), "u-law");
  EXPECT_EQ(trimmed(tool({"soxi", "-s", path}).out), std::to_string(2 * TinyPack::SPOKEN));
  // The samples sox decodes are the recordings' bytes.
  const std::string raw = pack_.dir().file("decoded.ul");
  const ProcResult s = tool({"sox", path, "-t", "raw", "-e", "u-law", "-b", "8", raw});
  ASSERT_EQ(s.status, 0) << s.err;
  EXPECT_EQ(read_text_file(raw), wav().substr(58));
}

// The pack tool names the .dat file; the loader prefers it to the .raw file.
TEST_F(AudioRunTest, DatFileNamedByTheToolComesFirst) {
  const ProcResult d = run_process({quorva_langpack_path(), "datname", "p_mundo.wav"});
  ASSERT_EQ(d.status, 0) << d.err;
  const std::string dat = trimmed(d.out);
  ASSERT_EQ(dat.size(), 7u);
  pack_.recording("p_mundo (dat)", 0x44, dat + ".dat");
  pack_.write({"HOLA : p_hola.wav p_mundo.wav"});
  ASSERT_EQ(pack_.run("HOLA").status, 1);
  EXPECT_EQ(pack_.spoken(wav()), (Names{"p_hola", "p_mundo (dat)"}));
}

TEST(DatnameTool, NamesHelpAndRefusals) {
  const std::string tool_path = quorva_langpack_path();
  ProcResult r = run_process({tool_path, "datname", "p_hola", "*SYSCOM*silence300.wav", "a b"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "z0nwkt\nhjkpdfp@##\nt g\n");
  r = run_process({tool_path, "datname", "--decode", "z0nwkt"});
  EXPECT_EQ(r.out, "p_hola\n");
  r = run_process({tool_path, "datname", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("usage: quorva-langpack datname"), std::string::npos);
  r = run_process({tool_path, "datname"});
  EXPECT_EQ(r.status, 2);
  r = run_process({tool_path, "datname", std::string(50, 'x')});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(".raw"), std::string::npos);
}

TEST_F(AudioRunTest, MissingRecordingIsSkipped) {
  pack_.write({"HOLA : p_hola.wav p_falta.wav p_adios.wav"});
  const ProcResult r = pack_.run("HOLA");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r, "[ERR ] RAW item: [p_falta] is missing ...\n")) << r.out;
  EXPECT_EQ(pack_.spoken(wav()), (Names{"p_hola", "p_adios"}));
  EXPECT_NE(read_text_file(pack_.page_path()).find("succesfully created"), std::string::npos);
}

// A sound name from the message never reaches a file outside the prompt directory.
TEST_F(AudioRunTest, SoundNameFromTheMessageStaysInThePromptDirectory) {
  write_text_file(pack_.dir().file("lp/secret.raw"), std::string(400, '\x55'));
  pack_.write({"SONIDO <VAR_WAV|0> : p_hola.wav #1"});
  const ProcResult r = pack_.run("SONIDO ../secret.wav");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r, "RAW item: [../secret] is missing ...")) << r.out;
  EXPECT_EQ(pack_.spoken(wav()), Names{"p_hola"});
}

TEST_F(AudioRunTest, MissingSoundDirectoryFailsTheGeneration) {
  pack_.keys()["lpsounds"] = pack_.dir().file("www/nowhere");
  pack_.write({"HOLA : p_hola.wav"});
  const ProcResult r = pack_.run("HOLA");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r, "\nERROR!! UNABLE to OPEN File [")) << r.out;
  EXPECT_TRUE(has(r, "[ERR ] ERROR !! <tts_write_wav> Unable to create sound file ["));
  EXPECT_NE(read_text_file(pack_.page_path()).find("Sound file was not created."),
            std::string::npos);
  // The error reaches the day's log too, not only the console.
  const Names logs = list_dir(pack_.dir().file("logs"));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(read_text_file(pack_.dir().file("logs/" + logs[0])).find("Unable to create sound file"),
            std::string::npos);
}

// A sound directory under a regular file cannot be created either.
TEST_F(AudioRunTest, SoundDirectoryUnderAFileFailsTheGeneration) {
  write_text_file(pack_.dir().file("www/plain"), "x");
  pack_.keys()["lpsounds"] = pack_.dir().file("www/plain/sounds");
  pack_.write({"HOLA : p_hola.wav"});
  const ProcResult r = pack_.run("HOLA");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r, "Unable to create sound file")) << r.out;
  EXPECT_NE(read_text_file(pack_.page_path()).find("Failed Page"), std::string::npos);
}

// A sound that cannot be written whole (here the file size limit, as on a full disk) leaves
// no partial file: the failure page, an error line, nothing in the sound directory.
TEST_F(AudioRunTest, ShortWriteLeavesNoPartialSound) {
  // Large recordings: the sound is far above the limit, the page and the log far below it.
  for (auto [name, value] : {std::pair{"p_big1", 0x61}, std::pair{"p_big2", 0x62}}) {
    write_text_file(pack_.prompt_dir() + "/" + name + ".raw", std::string(300000, char(value)));
  }
  pack_.write({"GRANDE : p_big1.wav p_big2.wav"});
  std::vector<std::string> argv = {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 256; exec \"$0\" \"$@\""};
  const std::vector<std::string> a = target_command(pack_.args("GRANDE"));
  argv.insert(argv.end(), a.begin(), a.end());
  const ProcResult r = run_process(argv, {"TZ=UTC"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(has(r, "[ERR ] ERROR !! <tts_write_wav> Unable to write sound file [")) << r.out;
  EXPECT_TRUE(list_dir(pack_.dir().file("www/sounds")).empty());
  EXPECT_NE(read_text_file(pack_.page_path()).find("Sound file was not created."),
            std::string::npos);
}

// Rule LLAMADA and the message «LLAMADA 12 "Ana Lu"» load thirteen recordings in speaking
// order.
TEST_F(AudioRunTest, CallWithQuotedNameLoadsThirteenRecordings) {
  unsigned char v = 0x80;
  for (const char* name : {"p_tiene", "p_llamada", "p_llamadas", "p_de", "T1", "M2", "silence300",
                           "a", "n", "l", "u", "K_blank"}) {
    pack_.recording(name, v++);
  }
  pack_.write({"LLAMADA <VAR_DIGITS|0> <VAR_SPELL|0> : p_tiene.wav p_llamada.wav/p_llamadas.wav/1 "
               "#1 p_de.wav #2"});
  const ProcResult r = pack_.run("LLAMADA 12 \"Ana Lu\"");
  ASSERT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(r.out.find("is missing"), std::string::npos) << r.out;
  EXPECT_EQ(pack_.spoken(wav()),
            (Names{"p_tiene", "p_llamadas", "T1", "silence300", "M2", "silence300", "p_de", "a",
                   "n", "a", "K_blank", "l", "u"}));
  EXPECT_EQ(wav().size(), 58 + 13 * TinyPack::SPOKEN);
}

}  // namespace

// The default pack end to end, as the demo runs it: built from its sources by quorva-langpack,
// checked complete, and spoken by quorva-tts into an 8 kHz mu-law WAV whose length is the sum
// of its prompts and which holds speech.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/proc_util.h"
#include "tools/mulaw.h"

namespace {

uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

TEST(PackDemo, DefaultPackSpeaksAMailboxSummary) {
  TempDir tmp;
  const std::string pack = tmp.file("packs/es-mx");
  ProcResult r = run_process(
      {quorva_langpack_path(), "build", quorva_source_dir() + "/packs/es-mx", pack});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");  // quiet when not on a terminal
  r = run_process({quorva_langpack_path(), "check", pack});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("nothing missing"), std::string::npos) << r.out;

  const std::string site = tmp.file("demo");
  make_dirs(site + "/sounds");
  make_dirs(site + "/pages");
  make_dirs(site + "/log");
  write_text_file(site + "/tts_quorva.cfg",
                  "id=1\ncode=es-mx\nversion=1.0\nrules=../packs/es-mx/rules\n"
                  "contents=../packs/es-mx/contents\nlpdat=" + pack + "\nwwwroot=" + site +
                      "\nlpsounds=" + site + "/sounds\nres_dir=" + site + "/pages\nlog_dir=" +
                      site + "/log\nlog_level=2\nhold=60\nhold_log=5\n");
  const std::string message = "MENSAJES 2|1|3";
  r = run_process({quorva_tts_path(), site + "/", "1", message, "0", "es-mx", "result_demo",
                   "HTML", "http://localhost"});
  ASSERT_EQ(r.status, 1) << r.out;
  const std::string wav = read_text_file(site + "/sounds/sound_demo.wav");
  ASSERT_GT(wav.size(), 58u);
  EXPECT_EQ(wav.substr(20, 2), std::string("\x07\x00", 2));  // mu-law
  EXPECT_EQ(le32(wav, 24), 8000u);
  const uint32_t samples = le32(wav, 54);
  EXPECT_EQ(wav.size(), 58u + samples);

  // As long as its prompts: explain adds up what the loader keeps of each one.
  r = run_process({quorva_langpack_path(), "explain", site + "/", message});
  ASSERT_EQ(r.status, 0) << r.err;
  char total[64];
  std::snprintf(total, sizeof total, "total: %.3f s of sound\n", samples / 8000.0);
  EXPECT_NE(r.out.find(total), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("prompts: 10\n"), std::string::npos) << r.out;

  // Speech, not silence: loud for a good part of its length.
  size_t loud = 0;
  double energy = 0;
  for (size_t i = 58; i < wav.size(); ++i) {
    const double x = mulaw_decode(static_cast<uint8_t>(wav[i])) / 32768.0;
    energy += x * x;
    loud += std::fabs(x) > 0.05;
  }
  EXPECT_GT(samples, 8000u * 4);  // ten prompts take seconds
  EXPECT_GT(static_cast<double>(loud) / samples, 0.2);
  EXPECT_GT(std::sqrt(energy / samples), 0.05);
}

}  // namespace

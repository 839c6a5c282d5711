// The default pack end to end, as the demo runs it: built from its sources by quorva-langpack,
// checked complete, and spoken by quorva-tts into an 8 kHz mu-law WAV whose length is the sum
// of its prompts and which holds speech.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sound_prep/mulaw.h"
#include "tests/proc_util.h"

namespace {

uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// The configuration of a demo site in site/ for the pack, as the program under test reads it
// (or, with for_host, as this machine's own build reads it).
void write_demo_config(const std::string& site, const std::string& pack, bool for_host = false) {
  for (const char* d : {"/sounds", "/pages", "/log"}) make_dirs(site + d);
  const auto path = [for_host](const std::string& p) { return for_host ? p : target_path(p); };
  const std::string text =
      "id=1\ncode=es-mx\nversion=1.0\nrules=" +
      path(std::filesystem::relative(pack + "/rules", site).string()) +
      "\ncontents=" + path(std::filesystem::relative(pack + "/contents", site).string()) +
      "\nlpdat=" + path(pack) + "\nwwwroot=" + path(site) + "\nlpsounds=" + path(site + "/sounds") +
      "\nres_dir=" + path(site + "/pages") + "\nlog_dir=" + path(site + "/log") +
      "\nlog_level=2\nhold=60\nhold_log=5\n";
  write_text_file(site + "/tts_quorva.cfg", for_host ? text : target_text(text));
}

// The default pack: built from its sources into tmp by this machine's quorva-langpack, or,
// for the Windows programs, the one the test command built already (QUORVA_PACK_DIR).
std::string default_pack(const TempDir& tmp) {
  const char* built = std::getenv("QUORVA_PACK_DIR");
  if (target_windows() && built && file_exists(std::string(built) + "/rules")) return built;
  const std::string pack = tmp.file("packs/es-mx");
  ProcResult r = run_process(
      {quorva_host_langpack_path(), "build", quorva_source_dir() + "/packs/es-mx", pack});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");  // quiet when not on a terminal
  return pack;
}

TEST(PackDemo, DefaultPackSpeaksAMailboxSummary) {
  TempDir tmp("/tmp");  // outside a Wine prefix, as the default pack is
  const std::string pack = default_pack(tmp);
  ProcResult r = run_process({quorva_langpack_path(), "check", pack});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("nothing missing"), std::string::npos) << r.out;

  const std::string site = tmp.file("demo");
  write_demo_config(site, pack);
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
  EXPECT_NE(r.out.find("prompts: 11\n"), std::string::npos) << r.out;  // the lead-in and ten

  // The pack's lead-in: 300 ms of silence, then the first word.
  const size_t lead = 58 + 2400;
  ASSERT_GT(wav.size(), lead + 800);
  EXPECT_EQ(wav.substr(58, 2400), std::string(2400, static_cast<char>(MULAW_SILENCE)));
  EXPECT_NE(wav.substr(lead, 800), std::string(800, static_cast<char>(MULAW_SILENCE)));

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

// This machine's build and the program under test (the Windows one, under Wine) make the same
// sound, byte for byte, and the same page but for its line ends, from the same pack and
// message; the sites are outside the Wine prefix (drive Z:), beside the default pack.
TEST(PackDemo, EveryBuildSpeaksTheSameBytes) {
  TempDir tmp("/tmp");
  const std::string pack = default_pack(tmp);
  const std::string host_site = tmp.file("host"), target_site = tmp.file("target");
  write_demo_config(host_site, pack, true);
  write_demo_config(target_site, pack);
  for (const char* message : {"MENSAJES 2|1|3", "SALDO 1234.50", "CITA 12/25/2030"}) {
    SCOPED_TRACE(message);
    const std::vector<std::string> tail = {"1", message, "0", "es-mx", "result_same", "VXML",
                                           "http://localhost"};
    std::vector<std::string> host = {quorva_host_tts_path(), host_site + "/"};
    std::vector<std::string> target = {quorva_tts_path(), target_site + "/"};
    host.insert(host.end(), tail.begin(), tail.end());
    target.insert(target.end(), tail.begin(), tail.end());
    ASSERT_EQ(run_process(host).status, 1);
    ASSERT_EQ(run_process(target).status, 1);
    const std::string wav = read_text_file(host_site + "/sounds/sound_same.wav");
    EXPECT_GT(wav.size(), 8000u);
    EXPECT_TRUE(wav == read_text_file(target_site + "/sounds/sound_same.wav"));
    EXPECT_EQ(host_text(read_text_file(target_site + "/pages/result_same")),
              read_text_file(host_site + "/pages/result_same"));
  }
}

}  // namespace

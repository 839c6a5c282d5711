// The status channel through quorva-tts as the web starts it: the web reads every warning and
// error of the run as the value the run logged, the same lines its console shows; a descriptor
// the run refuses leaves its output as without one.
#include <gtest/gtest.h>

#include <string>

#include "config/messages.h"
#include "config/status_channel.h"
#include "explain/explain.h"
#include "tests/audio_tiny_pack.h"
#include "tests/proc_util.h"
#include "web/tts_runner.h"

namespace {

web::TtsArguments arguments(const TinyPack& pack, const std::string& message) {
  const std::vector<std::string> a = pack.args(message);
  return {a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]};
}

// The console without its date and time stamps.
std::string unstamped(const std::string& console) {
  std::string out;
  for (size_t at = 0; at < console.size();) {
    size_t end = console.find('\n', at);
    if (end == std::string::npos) end = console.size();
    std::string line = console.substr(at, end - at);
    if (line.size() > 20 && line[4] == '/' && line[19] == ' ') line = line.substr(20);
    out += line + "\n";
    at = end + 1;
  }
  return out;
}

TEST(StatusChannelRun, TheWebReadsTheRunsWarningsAndErrorsAsItsValues) {
  TinyPack pack;
  pack.recording("p_hola", 0x11);
  pack.write({"HOLA : p_hola.wav p_falta.wav"});
  for (const char* message : {"HOLA", "NADA QUE DECIR"}) {
    const web::RunResult r = web::run_tts(quorva_tts_path(), arguments(pack, message), 30);
    ASSERT_EQ(r.status, 1) << r.console;
    const std::vector<LoggedLine> shown = explain_logged_lines(r.console);
    const std::vector<LoggedLine> values = explain_run_lines(status_channel_read(r.statuses));
    ASSERT_FALSE(values.empty()) << r.statuses;
    ASSERT_EQ(values.size(), shown.size()) << r.statuses << r.console;
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(values[i].level, shown[i].level) << i;
      EXPECT_EQ(values[i].text, shown[i].text) << i;
      EXPECT_NE(values[i].message, nullptr) << values[i].text;
    }
    // The console holds none of the channel's lines.
    EXPECT_EQ(r.console.find('\t'), std::string::npos) << r.console;
  }
  // The missing recording comes as its text and the prompt it names.
  const web::RunResult r = web::run_tts(quorva_tts_path(), arguments(pack, "HOLA"), 30);
  bool missing = false;
  for (const Status& s : status_channel_read(r.statuses)) {
    if (s.message != MSG_PROMPT_MISSING) continue;
    missing = true;
    EXPECT_EQ(s.file, "p_falta");
  }
  EXPECT_TRUE(missing) << r.statuses;
}

TEST(StatusChannelRun, ARefusedDescriptorIsSaidOnStandardErrorOnly) {
  TinyPack pack;
  pack.recording("p_hola", 0x11);
  pack.write({"HOLA : p_hola.wav"});
  const ProcResult plain = run_process(pack.args("HOLA"), {"TZ=UTC"});
  for (const char* value : {"1", "0", "2", "x", "987654"}) {
    const ProcResult r =
        run_process(pack.args("HOLA"), {"TZ=UTC", std::string(STATUS_FD_VARIABLE) + "=" + value});
    EXPECT_EQ(r.status, plain.status) << value;
    EXPECT_EQ(unstamped(r.out), unstamped(plain.out)) << value;
    EXPECT_NE(r.err.find("quorva-tts: QUORVA_STATUS_FD ignored: "), std::string::npos)
        << value << r.err;
  }
}

}  // namespace

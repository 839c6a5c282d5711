// The status channel: what a log with the channel on writes there for each kind of line, and
// that reading it back gives the statuses logged, whatever bytes their fields hold.
#include "config/status_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include "config/messages.h"

namespace {

// A log at the verbose threshold with the channel on a pipe; lines() is what it wrote there.
class ChannelLog {
 public:
  ChannelLog() {
    EXPECT_EQ(pipe(fds_), 0);
    log.level = TTS_LL_VERB;
    log.copy = &console;
    EXPECT_TRUE(status_channel_open(log, std::to_string(fds_[1]).c_str(), nullptr));
  }
  ~ChannelLog() {
    ::close(fds_[0]);
    if (fds_[1] >= 0) ::close(fds_[1]);
  }
  std::string lines() {
    ::close(fds_[1]);
    fds_[1] = -1;
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds_[0], buf, sizeof buf)) > 0;) out.append(buf, n);
    return out;
  }
  Log log;
  std::string console;

 private:
  int fds_[2];
};

TEST(StatusChannel, OneLinePerLoggedLineAReasonInItsStatus) {
  ChannelLog c;
  Status wav = make_status(MSG_WAV_UNABLE, TTS_LL_ERR, "/s/a\tb.wav", "Permission denied");
  wav.step = "create";
  log_status(c.log, wav);
  tts_log(c.log, TTS_LL_WARN, MSG_WRONG_HOLD);
  tts_log(c.log, TTS_LL_INFO, "%s", "a line of no named text\\");
  c.log.level = TTS_LL_WARN;
  tts_log(c.log, TTS_LL_INFO, MSG_TTS_ID, "1");  // above the threshold: neither logged nor sent
  EXPECT_EQ(c.lines(),
            "WAV_UNABLE\tERR\t/s/a\\tb.wav\t\tPermission denied\tERROR !! <tts_write_wav> Unable "
            "to create sound file [/s/a\\tb.wav] ...\n"
            "WRONG_HOLD\tWARN\t\t\t\tWrong value of TTS_HOLD Setting default = 5 min\n"
            "\tINFO\t\t\t\ta line of no named text\\\\\n");
  // The console is the log's as ever: the reason still has its own line there.
  EXPECT_NE(c.console.find("[ERR ] Reason: Permission denied\n"), std::string::npos) << c.console;
}

// Read back, each status is the one logged: its text's name, level, names, reason and the text
// as its log line carries it.
TEST(StatusChannel, ReadBackAsTheStatusesLogged) {
  Status missing = make_status(MSG_PROMPT_MISSING, TTS_LL_WARN, "*SYSCOM*p_x.wav");
  Status word = make_status(MSG_NO_MATCH_WORD, TTS_LL_WARN, "a\\t\nb\rc\t");
  word.second = "SALDO";
  Status cfg = make_status(MSG_CFG_CANNOT_OPEN, TTS_LL_ERR, "tts_quorva.cfg", "No such\tfile");
  ChannelLog c;
  for (const Status& s : {missing, word, cfg}) log_status(c.log, s);
  const Statuses back = status_channel_read(c.lines() + "PROMPT_MISSING\tWARN\tcut short");
  ASSERT_EQ(back.size(), 3u);
  const Status* sent[] = {&missing, &word, &cfg};
  for (size_t i = 0; i < back.size(); ++i) {
    const Status& want = *sent[i];
    EXPECT_EQ(back[i].message, want.message) << i;
    EXPECT_EQ(back[i].level, want.level) << i;
    EXPECT_EQ(back[i].file, want.file) << i;
    EXPECT_EQ(back[i].second, want.second) << i;
    EXPECT_EQ(back[i].reason, want.reason) << i;
    EXPECT_EQ(status_text(back[i]), status_text(want)) << i;
  }
}

TEST(StatusChannel, LinesThatAreNotMachineLinesArePassedOver) {
  const char* lines[] = {
      "PROMPT_MISSING\tWARN\tf\t\t\ttext\textra\n",  // a field too many
      "PROMPT_MISSING\tWARN\tf\t\ttext\n",           // one too few
      "PROMPT_MISSING\tLOUD\tf\t\t\ttext\n",         // no such level
      "PROMPT_MISSING\tWARN\tf\\x\t\t\ttext\n",      // an escape of no meaning
      "PROMPT_MISSING\tWARN\tf\\\t\t\ttext\n",       // an escape cut by the tab
  };
  for (const char* line : lines) EXPECT_TRUE(status_channel_read(line).empty()) << line;
  // A name of no text is still a line: its message is then unknown.
  const Statuses s = status_channel_read("NO_SUCH_TEXT\tINFO\t\t\t\tx\n");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].message, nullptr);
  EXPECT_EQ(status_text(s[0]), "x");
}

// A reader that went away turns the channel off; the log goes on.
TEST(StatusChannel, AFailedWriteTurnsTheChannelOff) {
  plat_init_process();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Log log;
  log.level = TTS_LL_VERB;
  std::string console;
  log.copy = &console;
  ASSERT_TRUE(status_channel_open(log, std::to_string(fds[1]).c_str(), nullptr));
  ::close(fds[0]);
  tts_log(log, TTS_LL_WARN, MSG_WRONG_HOLD);
  EXPECT_EQ(log.channel_fd, -1);
  tts_log(log, TTS_LL_WARN, MSG_WRONG_HOLD);
  EXPECT_EQ(std::count(console.begin(), console.end(), '\n'), 2);
  ::close(fds[1]);
}

TEST(MessageNames, EachTextHasANameOfItsOwn) {
  std::set<std::string> names;
  std::set<const char*> texts;
  for (size_t i = 0; i < message_count(); ++i) {
    const MessageName& m = message_at(i);
    EXPECT_TRUE(names.insert(std::string(m.name)).second) << m.name;
    EXPECT_TRUE(texts.insert(m.text).second) << m.name;
    EXPECT_EQ(message_name(m.text), m.name);
    EXPECT_EQ(message_by_name(m.name), m.text);
  }
  EXPECT_EQ(message_name("PROMPT_MISSING"), nullptr);  // a format of no name, by its address
  EXPECT_EQ(message_by_name("MSG_PROMPT_MISSING"), nullptr);
}

}  // namespace

// Statuses logged: each text filled with its values in order, its reason on a line of its own,
// a filled text as it stands; status_text is the message its log line carries.
#include "config/status.h"

#include <gtest/gtest.h>

#include "config/messages.h"

namespace {

// The lines logged, without their date and time.
std::string logged(const Status& s) {
  Log log;
  std::string text;
  log.level = TTS_LL_VERB;
  log.copy = &text;
  log_status(log, s);
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    out += text.substr(at + 20, end + 1 - at - 20);  // "yyyy/mm/dd hh:mm:ss " dropped
    at = end + 1;
  }
  return out;
}

TEST(Status, LoggedInItsTextsWordsWithItsReason) {
  Status missing = make_status(MSG_PROMPT_MISSING, TTS_LL_ERR, "p_x", "No such file or directory");
  Status wav = make_status(MSG_WAV_UNABLE, TTS_LL_ERR, "/s/a.wav", "Permission denied");
  wav.step = "store";
  Status word = make_status(MSG_NO_MATCH_WORD, TTS_LL_WARN, "a\nb");
  word.second = "SALDO";
  Status piece = make_status(MSG_RULE_NOT_APPLIED, TTS_LL_ERR, "rules.txt");
  piece.filled = true;
  piece.text = "ERROR !! rule [x y] is not applyed.";
  const struct {
    Status status;
    const char* lines;
    const char* text;  // status_text
  } cases[] = {
      {missing, "[ERR ] RAW item: [p_x] is missing ...\n[ERR ] Reason: No such file or directory\n",
       "RAW item: [p_x] is missing ..."},
      {wav,
       "[ERR ] ERROR !! <tts_write_wav> Unable to store sound file [/s/a.wav] ...\n"
       "[ERR ] Reason: Permission denied\n",
       "ERROR !! <tts_write_wav> Unable to store sound file [/s/a.wav] ..."},
      // A line end inside a value becomes a space, as the log writes it.
      {word, "[WARN] WARNING !! NoMatch word: [a b] for rule [SALDO] found. Skipping ...\n",
       "WARNING !! NoMatch word: [a b] for rule [SALDO] found. Skipping ..."},
      {make_status(MSG_TRANSLATE_UNMATCHED, TTS_LL_ERR),
       "[ERR ] ERROR !! <translate> Unable to match input string to any of the rules \n",
       "ERROR !! <translate> Unable to match input string to any of the rules "},
      {piece, "[ERR ] ERROR !! rule [x y] is not applyed.\n",
       "ERROR !! rule [x y] is not applyed."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(logged(c.status), c.lines) << c.text;
    EXPECT_EQ(status_text(c.status), c.text);
  }
}

TEST(Status, ReportedToTheCallerThatTakesThemElseLogged) {
  Log log;
  std::string text;
  log.level = TTS_LL_VERB;
  log.copy = &text;
  Statuses taken;
  status_report(log, &taken, MSG_PAGE_CANNOT_OPEN, TTS_LL_ERR, "/p/x.html",
                "No space left on device");
  status_report(log, &taken, make_status(MSG_WRONG_DATE, TTS_LL_ERR));
  EXPECT_EQ(text, "");
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].message, MSG_PAGE_CANNOT_OPEN);
  EXPECT_EQ(taken[0].file, "/p/x.html");
  EXPECT_EQ(taken[0].reason, "No space left on device");
  EXPECT_EQ(taken[1].message, MSG_WRONG_DATE);

  status_report(log, nullptr, MSG_WRONG_DATE, TTS_LL_ERR);
  EXPECT_NE(text.find("[ERR ] ERROR !! Wrong DATE format.\n"), std::string::npos) << text;
}

}  // namespace

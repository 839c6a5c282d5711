// The result page a run leaves: the page kinds through quorva-tts, the sound's URL, and the
// exit status when the page cannot be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/audio_tiny_pack.h"
#include "tests/proc_util.h"

namespace {

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class ResultPageRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pack_.recording("p_hola", 0x11);
    pack_.write({"HOLA : p_hola.wav"});
  }
  // The page as text (the stored page's line ends are the target's: checked below).
  std::string page() const { return host_text(read_text_file(pack_.page_path())); }
  TinyPack pack_;
};

TEST_F(ResultPageRunTest, HtmlPlayPagePointsAtTheSound) {
  const ProcResult r = pack_.run("HOLA", "html", "http://tts.example.com");
  ASSERT_EQ(r.status, 1) << r.out;
  const std::string p = page();
  EXPECT_TRUE(has(p, "<TITLE>Quorva Solutions Play Page</TITLE>\n"));
  EXPECT_TRUE(has(p, "<a href=\"http://tts.example.com/sounds/sound1234.wav\"><img border=\"0\" "
                     "src=\"/images/playButton.jpg\"></a>\n"))
      << p;
  EXPECT_EQ(p.substr(p.size() - 9), "</html>\n ");
  // A text file of the target: on Windows every line ends in CR LF.
  EXPECT_EQ(read_text_file(pack_.page_path()), target_text(p));
}

// A prefix written with Windows separators is the web address its slashes make.
TEST_F(ResultPageRunTest, BackslashPrefixBecomesItsSlashForm) {
  ASSERT_EQ(pack_.run("HOLA", "HTML", "http:\\\\host.test\\a").status, 1);
  EXPECT_TRUE(has(page(), "<a href=\"http://host.test/a/sounds/sound1234.wav\">")) << page();
}

TEST_F(ResultPageRunTest, ImageBaseUrlFromTheConfiguration) {
  pack_.keys()["images_url"] = "http://img.example.com";
  pack_.write({"HOLA : p_hola.wav"});
  ASSERT_EQ(pack_.run("HOLA").status, 1);
  EXPECT_TRUE(has(page(), "<BODY BACKGROUND=\"http://img.example.com/images/background.jpg\""));
}

TEST_F(ResultPageRunTest, VxmlPages) {
  ASSERT_EQ(pack_.run("HOLA", "VXML").status, 1);
  EXPECT_TRUE(has(page(), "  <var name=\"__ERR_CODE__\" expr = \"0\" />\n"));
  EXPECT_TRUE(has(page(),
                  "  <var name=\"__SOUND__\" expr = \"'http://tts.example.com/sounds/sound1234.wav'\"/>\n"));
  // A message that gives no prompts: no sound, error code 2, an empty sound expression.
  const ProcResult r = pack_.run("NADA QUE DECIR", "VXML");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(page(), "  <var name=\"__ERR_CODE__\" expr = \"2\" />\n"));
  EXPECT_TRUE(has(page(), "  <var name=\"__SOUND__\" expr = \"''\"/>\n")) << page();
}

// The URL prefix is the caller's: the VXML page stays well-formed whatever it holds.
TEST_F(ResultPageRunTest, HostilePrefixKeepsVxmlWellFormed) {
  ASSERT_EQ(pack_.run("HOLA", "VXML", "http://h/'\"/><x>&").status, 1);
  EXPECT_TRUE(has(page(), "expr = \"'http://h/\\'&quot;/&gt;&lt;x&gt;&amp;/sounds/sound1234.wav'\"/>"))
      << page();
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
  const ProcResult x = run_process({"/usr/bin/env", "xmllint", "--noout", pack_.page_path()});
  EXPECT_EQ(x.status, 0) << x.err;
}

TEST_F(ResultPageRunTest, WrongTypeGivesTheFailedPage) {
  const ProcResult r = pack_.run("HOLA", "Wml");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.out, "[ERR ] Wrong type of script [Wml] ...\n"));
  EXPECT_TRUE(has(page(), "<TITLE>Quorva Solutions Failed Page</TITLE>"));
}

// No page to read: exit status 0, and the reason logged.
TEST_F(ResultPageRunTest, UnwritablePageExitsWithZero) {
  pack_.keys()["res_dir"] = pack_.dir().file("no/pages");
  pack_.write({"HOLA : p_hola.wav"});
  const ProcResult r = pack_.run("HOLA");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.out, "[ERR ] Unable to open [" + target_path(pack_.dir().file("no/pages/result1234")) +
                             "] file ...\n"))
      << r.out;
  EXPECT_FALSE(file_exists(pack_.dir().file("no")));
}

}  // namespace

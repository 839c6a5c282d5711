// The result page: every variant byte for byte, the type comparison, the sound URL and its
// escaping, and a page that cannot be written.
#include "driver/result_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "config/log.h"
#include "config/run_context.h"

namespace {

// Expected text for a sound that was made, under the fixture's settings: the empty images_url
// makes the image paths start at /images/, and the link is the prefix plus kSoundPath below
// wwwroot. It is compared byte for byte, so the single space after the last line feed counts too.
constexpr const char* kPlayPage =
    "<html>\n"
    "<HEAD>\n"
    "<TITLE>Quorva Solutions Play Page</TITLE>\n"
    "</HEAD>\n"
    "<BODY BACKGROUND=\"/images/background.jpg\" FONT SIZE=3.5 TEXT=\"#000000\">\n"
    "<BR /><BR /><BR /><BR /><BR /><BR />\n"
    "<CENTER>\n"
    "<H3>\n"
    "<font color=\"orange\">\n"
    "Sound file was succesfully created. Press button to play.\n"
    "</font>\n"
    "</H3>\n"
    "</CENTER>\n"
    "<BR /><BR /><BR /><BR /><BR /><BR />\n"
    "<CENTER>\n"
    "<a href=\"http://tts.example.com/tts/sound12.wav\"><img border=\"0\" "
    "src=\"/images/playButton.jpg\"></a>\n"
    "</CENTER>\n"
    "</BODY>\n"
    "</html>\n"
    " ";

constexpr const char* kFailedPage =
    "<html>\n"
    "<HEAD>\n"
    "<TITLE>Quorva Solutions Failed Page</TITLE>\n"
    "</HEAD>\n"
    "<BODY BACKGROUND=\"/images/background.jpg\" FONT SIZE=3.5 TEXT=\"#000000\">\n"
    "<BR /><BR /><BR /><BR /><BR /><BR />\n"
    "<CENTER>\n"
    "<H3>\n"
    "<font color=\"orange\">\n"
    "Sound file was not created. Return back and check parameters.\n"
    "</font>\n"
    "</H3>\n"
    "</CENTER>\n"
    "</BODY>\n"
    "</html>\n"
    " ";

// The arguments go in unescaped. code and details are whole script expressions, so details brings
// its own single quotes ('' is an empty literal), while sound is wrapped in quotes here and must
// already be escaped as the page would write it.
std::string vxml_page(const std::string& code, const std::string& details,
                      const std::string& sound) {
  return "<?xml version=\"1.0\"?>\n"
         "<vxml version=\"2.0\">\n"
         "  <var name=\"__ERR_CODE__\" expr = \"" + code + "\" />\n"
         "  <var name=\"__ERR_DETAILS__\" expr = \"" + details + "\" />\n"
         "  <var name=\"__SOUND__\" expr = \"'" + sound + "'\"/>\n"
         "  <form id=\"QuorvaSound\">\n"
         "    <catch event=\"error.semantic.ecmascript\">\n"
         "      <var name=\"__ERR_CODE__\" expr = \"6\" />\n"
         "      <var name=\"__ERR_DETAILS__\" expr = \"'Returned VXML execution error'\" />\n"
         "      <return namelist=\"__ERR_CODE__ __ERR_DETAILS__\" />\n"
         "    </catch>\n"
         "    <block>\n"
         "      <return namelist=\"__ERR_CODE__ __ERR_DETAILS__ __SOUND__\" />\n"
         "    </block>\n"
         "  </form>\n"
         "</vxml>\n"
         " ";
}

const std::string kVxmlMade = vxml_page("0", "''", "http://tts.example.com/tts/sound12.wav");
// A failed run leaves the __SOUND__ literal empty, even though the tests still pass a sound path
// to the writer.
const std::string kVxmlFailed = vxml_page("2", "'Wrong Input parameters'", "");

// The fixture's wwwroot is the first 18 characters of this path; what remains, \tts\sound12.wav,
// becomes /tts/sound12.wav in the link.
constexpr const char* kSoundPath = "C:\\Inetpub\\wwwroot\\tts\\sound12.wav";

std::string slurp(const std::string& path) {
  // Binary mode keeps line ends untranslated, which the byte comparisons need. A file that cannot
  // be opened reads as an empty string, so the comparison fails instead of the helper.
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The line of a page that starts with head (without its line feed).
std::string line_of(const std::string& page, const std::string& head) {
  // Matching the line feed before head ties it to the start of a line, so a page's very first line
  // cannot be found this way.
  size_t at = page.find("\n" + head);
  if (at == std::string::npos) return "";
  // at is the line feed before the line, hence the + 1 and - 1: in "a\nbc\n" with head "b", at is
  // 1 and end is 4, giving the two characters "bc". Without a later line feed, substr stops at the
  // end of the page.
  size_t end = page.find('\n', at + 1);
  return page.substr(at + 1, end - at - 1);
}

// GoogleTest builds a new fixture object for each test, so a setting changed in one test does not
// reach the next.
class ResultPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorva-page-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer, and
    // dir_ is taken only afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    page_ = dir_ + "/result12";
    run_.settings.wwwroot = "C:\\Inetpub\\wwwroot";
    run_.settings.url_prefix = "http://tts.example.com";
    run_.settings.images_url = "";
    // The log keeps a pointer to log_. Members are destroyed in reverse order, so declaring log_
    // before run_ makes it outlive the run that points to it.
    run_.log.copy = &log_;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Writes the page and returns its text.
  std::string page(const std::string& type, bool generated, const std::string& sound = kSoundPath) {
    // No statuses are passed, so the writer's messages land in log_. Each call writes to the same
    // page_, replacing the page of the call before.
    EXPECT_TRUE(tts_write_result_page(run_, sound, page_, type, generated));
    return slurp(page_);
  }
  std::string dir_, page_, log_;
  RunContext run_;
};

TEST_F(ResultPageTest, EveryVariantByteForByte) {
  EXPECT_EQ(page("HTML", true), kPlayPage);
  EXPECT_EQ(page("HTML", false), kFailedPage);
  EXPECT_EQ(page("VXML", true), kVxmlMade);
  EXPECT_EQ(page("VXML", false), kVxmlFailed);
  EXPECT_EQ(log_, "");
  // Four pages went to one path, so a single entry remains; a temporary file left by the atomic
  // write would raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no temporary
}

TEST_F(ResultPageTest, TypeComparedInUpperCase) {
  EXPECT_EQ(page("html", true), kPlayPage);
  EXPECT_EQ(page("Html", true), kPlayPage);
  EXPECT_EQ(page("vxml", true), kVxmlMade);
  EXPECT_EQ(page("VxMl", false), kVxmlFailed);
  EXPECT_EQ(log_, "");
}

TEST_F(ResultPageTest, WrongTypeGivesTheFailedPage) {
  // The trailing space shows that the type is not trimmed, and VXML2 that a matching beginning is
  // not enough.
  for (const char* type : {"HTML ", "Wml", "", "VXML2"}) {
    for (bool generated : {true, false}) {
      // Cleared each time, so that a message from an earlier round cannot satisfy the search.
      log_.clear();
      EXPECT_EQ(page(type, generated), kFailedPage) << type;
      EXPECT_NE(log_.find(std::string("[ERR ] Wrong type of script [") + type + "] ...\n"),
                std::string::npos)
          << log_;
    }
  }
  // The type is compared on its first 99 characters only, and logged as given.
  const std::string long_type = "HTML" + std::string(200, 'x');
  // The type has 204 characters. Its first 99 are HTML and 95 x's, so cutting it does not turn it
  // into a known type.
  EXPECT_EQ(page(long_type, true), kFailedPage);
  EXPECT_NE(log_.find("[" + long_type + "]"), std::string::npos);
}

TEST_F(ResultPageTest, ImageBaseUrl) {
  run_.settings.images_url = "http://img.example.com";
  const std::string p = page("HTML", true);
  EXPECT_EQ(line_of(p, "<BODY"),
            "<BODY BACKGROUND=\"http://img.example.com/images/background.jpg\" FONT SIZE=3.5 "
            "TEXT=\"#000000\">");
  EXPECT_NE(line_of(p, "<a href").find("src=\"http://img.example.com/images/playButton.jpg\""),
            std::string::npos);
}

TEST_F(ResultPageTest, SoundUrl) {
  const struct {
    const char* wwwroot;
    const char* prefix;
    const char* sound;
    const char* url;
  } cases[] = {
      {"C:\\Inetpub\\wwwroot", "http://h", kSoundPath, "http://h/tts/sound12.wav"},
      {"C:\\Inetpub\\wwwroot\\", "http://h", kSoundPath, "http://h/tts/sound12.wav"},
      {"C:/Inetpub/wwwroot/", "http://h", kSoundPath, "http://h/tts/sound12.wav"},
      // Skipped by count: the sound path is not compared with wwwroot.
      {"D:\\other\\docroot", "http://h", kSoundPath, "http://hot/tts/sound12.wav"},
      {"/srv/www", "http:\\\\h\\x", "/srv/www/tts/s.wav", "http://h/x/tts/s.wav"},
      {"", "http://h", "/tts/s.wav", "http://h/tts/s.wav"},
      {"/", "http://h", "/tts/s.wav", "http://h/tts/s.wav"},
      // Nothing below wwwroot: the prefix alone.
      {"C:\\Inetpub\\wwwroot", "http://h/", "C:\\Inetpub", "http://h/"},
      {"C:\\Inetpub\\wwwroot", "http://h/", "C:\\Inetpub\\wwwroot", "http://h/"},
      {"C:\\Inetpub\\wwwroot", "", kSoundPath, "/tts/sound12.wav"},
      // Below wwwroot the path is percent-encoded where a byte would change the file named.
      {"/srv", "http://h", "/srv/s/sound#1?a b%.wav", "http://h/s/sound%231%3Fa%20b%25.wav"},
      {"/srv", "http://h", "/srv/sound\x7f\x01\x80\xff\".wav", "http://h/sound%7F%01%80%FF%22.wav"},
      {"/srv", "http://h", "/srv/a-b_c.d~e!$()*+,;=:@.wav", "http://h/a-b_c.d~e!$()*+,;=:@.wav"},
  };
  for (const auto& c : cases) {
    run_.settings.wwwroot = c.wwwroot;
    run_.settings.url_prefix = c.prefix;
    EXPECT_EQ(line_of(page("HTML", true, c.sound), "<a href"),
              std::string("<a href=\"") + c.url +
                  "\"><img border=\"0\" src=\"/images/playButton.jpg\"></a>")
        << c.wwwroot << " " << c.sound;
    // Both kinds of page can share one expected URL because no case leaves a character that they
    // escape differently: the quote in a path is already %22.
    EXPECT_EQ(line_of(page("VXML", true, c.sound), "  <var name=\"__SOUND__\""),
              std::string("  <var name=\"__SOUND__\" expr = \"'") + c.url + "'\"/>");
  }
}

TEST_F(ResultPageTest, LongUrlIsWrittenWhole) {
  const std::string tail(600, 'a');
  run_.settings.wwwroot = "/srv";
  const std::string p = page("HTML", true, "/srv/" + tail + ".wav");
  EXPECT_NE(p.find("<a href=\"http://tts.example.com/" + tail + ".wav\">"), std::string::npos);
}

TEST_F(ResultPageTest, UrlSlashes) {
  std::string t = "a\\b\\\\c/d";
  // The literal holds eight characters. Each backslash becomes one slash and doubled ones are not
  // merged, so the length stays the same.
  EXPECT_EQ(tts_url_slashes(&t), 8u);
  EXPECT_EQ(t, "a/b//c/d");
  std::string empty;
  EXPECT_EQ(tts_url_slashes(&empty), 0u);
}

// The prefix comes from the caller: in HTML it stays one attribute value, and holds no raw
// control byte or DEL.
TEST_F(ResultPageTest, HtmlEscapesTheUrl) {
  // The apostrophe stays as it is, since the attribute is delimited by double quotes.
  run_.settings.url_prefix = "http://h/x?a=1&b=\"2\"<script>'";
  EXPECT_EQ(line_of(page("HTML", true), "<a href"),
            "<a href=\"http://h/x?a=1&amp;b=&quot;2&quot;&lt;script&gt;'/tts/sound12.wav\">"
            "<img border=\"0\" src=\"/images/playButton.jpg\"></a>");
  run_.settings.url_prefix = "http://h/\x7f\x01\t";
  EXPECT_EQ(line_of(page("HTML", true), "<a href"),
            "<a href=\"http://h/%7F%01%09/tts/sound12.wav\">"
            "<img border=\"0\" src=\"/images/playButton.jpg\"></a>");
}

// In VXML the URL is a string literal inside an attribute: escaped for the script first, then
// for XML, so the expression is still one literal and the document still well-formed.
TEST_F(ResultPageTest, VxmlEscapesTheUrl) {
  // For it's, the script step writes it\'s and the XML step leaves that alone. A double quote
  // needs only the XML step, because the script literal is delimited by single quotes.
  const struct {
    const char* prefix;
    const char* expr;
  } cases[] = {
      {"http://h/x?a=1&b=2", "http://h/x?a=1&amp;b=2"},
      {"http://h/it's", "http://h/it\\'s"},
      {"http://h/'+alert(1)+'", "http://h/\\'+alert(1)+\\'"},
      {"http://h/\"/><x a=\"", "http://h/&quot;/&gt;&lt;x a=&quot;"},
      {"http://h/\n\r\t", "http://h/%0A%0D%09"},
      {"http://h/\xC3\xA9\xE2\x80\xA8", "http://h/%C3%A9%E2%80%A8"},
      {"http://h/\x7f\x1f", "http://h/%7F%1F"},
  };
  for (const auto& c : cases) {
    run_.settings.url_prefix = c.prefix;
    EXPECT_EQ(line_of(page("VXML", true), "  <var name=\"__SOUND__\""),
              std::string("  <var name=\"__SOUND__\" expr = \"'") + c.expr +
                  "/tts/sound12.wav'\"/>")
        << c.prefix;
  }
}

TEST_F(ResultPageTest, VxmlStaysWellFormed) {
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
  // Combines markup characters, both quotes, a backslash, a control byte and a byte that is not
  // valid UTF-8; the last two would make the document ill-formed if written raw.
  run_.settings.url_prefix = "http://h/?a=<b>&c=\"d\"'\\\x01\xff";
  page("VXML", true);
  const std::string cmd = "xmllint --noout '" + page_ + "' 2>/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << slurp(page_);
}

TEST_F(ResultPageTest, ReplacesAnExistingPage) {
  { std::ofstream(page_) << std::string(5000, 'z'); }
  // The old page is longer than the new one, so z's would remain if the writer only overwrote its
  // beginning.
  EXPECT_EQ(page("HTML", false), kFailedPage);
}

TEST_F(ResultPageTest, UnwritablePage) {
  { std::ofstream(dir_ + "/plain") << "x"; }
  // The first path lacks its parent directory; the second uses a plain file as one.
  for (const std::string& path : {dir_ + "/missing/result12", dir_ + "/plain/result12"}) {
    log_.clear();
    EXPECT_FALSE(tts_write_result_page(run_, kSoundPath, path, "HTML", true));
    EXPECT_NE(log_.find("[ERR ] Unable to open [" + path + "] file ...\n"), std::string::npos)
        << log_;
    EXPECT_NE(log_.find("] Reason: "), std::string::npos) << log_;
  }
  // Only the plain file is left: neither attempt created the directory or left a temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}


// The link a page carries, read back from the page with its escapes undone: the play link of
// an HTML page, the __SOUND__ literal of a VoiceXML document.
std::string link_in_page(const std::string& page) {
  // One pass, undoing each reference once: "&amp;lt;" gives "&" and then copies "lt;", so the
  // result is the text "&lt;" and not "<".
  const auto unescape = [](const std::string& v) {
    static const std::pair<std::string, char> refs[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}};
    std::string out;
    for (size_t i = 0; i < v.size();) {
      bool done = false;
      for (const auto& [from, to] : refs) {
        if (v.compare(i, from.size(), from) == 0) {
          out += to;
          i += from.size();
          done = true;
          break;
        }
      }
      if (!done) out += v[i++];
    }
    return out;
  };
  const std::string html = "<a href=\"", vxml = "name=\"__SOUND__\" expr = \"'";
  if (size_t at = page.find(html); at != std::string::npos) {
    at += html.size();
    // The first double quote ends the link, since those inside the URL are written as &quot;.
    return unescape(page.substr(at, page.find('"', at) - at));
  }
  const size_t at = page.find(vxml) + vxml.size();
  // Cut first, then undo XML before script, the reverse of the writing order. Unescaping before
  // the cut could turn a &quot; after an apostrophe into a false end.
  const std::string v = unescape(page.substr(at, page.find("'\"", at) - at));
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    // Drops the backslash and keeps the character after it. The prefix's own backslashes were
    // turned into slashes, so those found here are escapes.
    if (v[i] == '\\' && i + 1 < v.size()) ++i;
    out += v[i];
  }
  return out;
}

// A caller that named the sound knows the link each kind of page gives it, whatever bytes the
// prefix and the path hold.
TEST_F(ResultPageTest, TheLinkACallerWorksOutIsThePagesOwn) {
  // Prefixes that already contain references such as &lt; must come back as the same text, not
  // decoded once too often.
  const char* prefixes[] = {"", "http://h.example", "http://h/a'b\"c&d&lt;", "http://h\\x\\",
                            "http://h/&amp;&lt&&gt;<>x",
                            "https://h/\xc3\xa9\x01\x7f"};
  const char* sounds[] = {kSoundPath, "C:\\Inetpub\\wwwroot\\tts\\s o#%\xc3\xa9.wav",
                          "C:\\Inetpub\\wwwroot"};
  for (const char* prefix : prefixes) {
    run_.settings.url_prefix = prefix;
    for (const char* sound : sounds) {
      EXPECT_EQ(tts_page_sound_url(run_.settings, sound, false),
                link_in_page(page("HTML", true, sound)))
          << prefix << " " << sound;
      // The two kinds are worked out separately because their links differ: bytes of 128 and above
      // in the prefix stay raw in HTML and are percent-encoded here.
      EXPECT_EQ(tts_page_sound_url(run_.settings, sound, true),
                link_in_page(page("VXML", true, sound)))
          << prefix << " " << sound;
    }
  }
}

}  // namespace

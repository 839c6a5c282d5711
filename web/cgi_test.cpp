// The request handler with a fake run: what starts a run, with which arguments, and what the
// visitor gets back.
#include "web/cgi.h"

#include <gtest/gtest.h>

#include <optional>

#include "web/form_page.h"
#include "web/html_escape.h"
#include "web/page_name.h"
#include "web/web_limits.h"

namespace web {
namespace {

class CgiTest : public ::testing::Test {
 protected:
  CgiTest() {
    cfg_.tts = "/opt/q/quorva-tts";
    cfg_.config_dir = "/srv/q/config";
    cfg_.language_id = "5";
    cfg_.pages_url = "/pages/";
    cfg_.sound_url_prefix = "";
    services_.run = [this](const std::string& program, const TtsArguments& args) {
      program_ = program;
      args_ = args;
      ++runs_;
      return status_;
    };
    services_.page_name = [](std::string_view ext) { return make_page_name(0, 42, 0xabcdef, ext); };
  }

  CgiResponse post(const std::string& body,
                   const std::string& type = "application/x-www-form-urlencoded") {
    CgiRequest req;
    req.method = "POST";
    req.content_type = type;
    req.body = body;
    return handle_request(req, &cfg_, "", services_);
  }
  CgiResponse get(const std::string& query, const std::string& method = "GET") {
    CgiRequest req;
    req.method = method;
    req.query = query;
    return handle_request(req, &cfg_, "", services_);
  }

  WebConfig cfg_;
  CgiServices services_;
  int status_ = 1;
  int runs_ = 0;
  std::string program_;
  std::optional<TtsArguments> args_;
};

TEST_F(CgiTest, PlainGetServesTheFormWithEveryExample) {
  CgiResponse r = get("");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(runs_, 0);
  EXPECT_NE(r.body.find("<form method=\"post\""), std::string::npos);
  for (const char* field : {"name=\"message\"", "name=\"mode\"", "name=\"type\"", "name=\"lsn\""}) {
    EXPECT_NE(r.body.find(field), std::string::npos) << field;
  }
  for (const ExampleMessage& e : EXAMPLE_MESSAGES) {
    EXPECT_NE(r.body.find(html_escape(e.message)), std::string::npos) << e.message;
    EXPECT_NE(r.body.find("?message=" + url_encode(e.message)), std::string::npos) << e.message;
  }
  EXPECT_EQ(get("message=x", "HEAD").status, 200);
  EXPECT_EQ(runs_, 0);  // HEAD never runs
}

TEST_F(CgiTest, PostRunsOnceWithTheEightArgumentsAndRedirects) {
  CgiResponse r =
      post("message=LLAMADA+5512345678+%22Ana+Lu%22&mode=1&type=vxml&lsn=es-mx&go=Speak");
  ASSERT_EQ(runs_, 1);
  EXPECT_EQ(program_, "/opt/q/quorva-tts");
  EXPECT_EQ(args_->config_dir, "/srv/q/config");
  EXPECT_EQ(args_->language_id, "5");
  EXPECT_EQ(args_->message, "LLAMADA 5512345678 \"Ana Lu\"");
  EXPECT_EQ(args_->mode, "1");
  EXPECT_EQ(args_->lsn, "es-mx");
  EXPECT_EQ(args_->page_name, "result19700101000000-42-0000000000abcdef.vxml");
  EXPECT_EQ(args_->page_type, "VXML");
  EXPECT_EQ(args_->url_prefix, "");
  EXPECT_EQ(r.status, 303);
  EXPECT_EQ(r.location, "/pages/result19700101000000-42-0000000000abcdef.vxml");
  const std::string out = format_response(r, false);
  EXPECT_EQ(out.rfind("Status: 303 See Other\r\nLocation: /pages/result", 0), 0u) << out;

  get("message=MENSAJES+2%7C1%7C3");  // a query starts a run the same way
  EXPECT_EQ(runs_, 2);
  EXPECT_EQ(args_->message, "MENSAJES 2|1|3");
  EXPECT_EQ(args_->page_type, "HTML");
  EXPECT_EQ(args_->page_name.substr(args_->page_name.size() - 5), ".html");
}

TEST_F(CgiTest, RunStatusOtherThanOneGivesThePlainErrorPage) {
  for (int status : {0, -1, 2}) {
    status_ = status;
    CgiResponse r = post("message=SALDO+1");
    EXPECT_EQ(r.status, 500) << status;
    EXPECT_TRUE(r.location.empty());
    EXPECT_NE(r.body.find("Announcement not made"), std::string::npos);
  }
}

TEST_F(CgiTest, BadRequestsNeverStartARun) {
  struct Case {
    CgiRequest req;
    int status;
  } cases[] = {
      {{"POST", "", "application/x-www-form-urlencoded", "mode=0", false}, 400},
      {{"POST", "", "application/x-www-form-urlencoded", "message=%zz", false}, 400},
      {{"POST", "", "application/x-www-form-urlencoded", "message=a&mode=x", false}, 400},
      {{"POST", "", "application/x-www-form-urlencoded",
        "message=" + std::string(WEB_MESSAGE_MAX + 1, 'a'), false},
       400},
      {{"POST", "", "application/x-www-form-urlencoded", "", true}, 413},
      {{"POST", "", "application/x-www-form-urlencoded",
        "message=a&pad=" + std::string(WEB_BODY_MAX, 'p'), false},
       413},
      {{"POST", "", "multipart/form-data; boundary=x", "message=a", false}, 415},
      {{"POST", "", "", "message=a", false}, 415},
      {{"PUT", "", "application/x-www-form-urlencoded", "message=a", false}, 405},
      {{"DELETE", "message=a", "", "", false}, 405},
  };
  for (const Case& c : cases) {
    CgiResponse r = handle_request(c.req, &cfg_, "", services_);
    EXPECT_EQ(r.status, c.status) << c.req.method << " " << c.req.body.substr(0, 40);
  }
  EXPECT_EQ(runs_, 0);
  // The media type is matched without its parameters and letter case.
  EXPECT_EQ(post("message=a", "Application/X-WWW-Form-Urlencoded; charset=UTF-8").status, 303);
}

TEST_F(CgiTest, HostileValuesTravelAsTextAndComeBackEscaped) {
  const std::string hostile = "\"'<script>alert(1)</script>;$(id)`id`|&&>x";
  const std::string enc = url_encode(hostile);
  post("message=" + enc + "&lsn=" + enc);
  ASSERT_EQ(runs_, 1);
  EXPECT_EQ(args_->message, hostile);
  EXPECT_EQ(args_->lsn, hostile);
  for (const char* field : {"mode", "type"}) {
    CgiResponse r = post("message=a&" + std::string(field) + "=" + enc);
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body.find("<script>"), std::string::npos);
    EXPECT_NE(r.body.find(html_escape(hostile)), std::string::npos) << r.body;
  }
  EXPECT_EQ(runs_, 1);
}

TEST_F(CgiTest, MissingSettingIsNamedAndStopsRuns) {
  CgiRequest req{"POST", "", "application/x-www-form-urlencoded", "message=a", false};
  CgiResponse r = handle_request(req, nullptr, "QUORVA_TTS", services_);
  EXPECT_EQ(r.status, 500);
  EXPECT_NE(r.body.find("QUORVA_TTS"), std::string::npos);
  EXPECT_EQ(runs_, 0);
  req.method = "GET";  // the form itself needs no setting
  req.body.clear();
  EXPECT_EQ(handle_request(req, nullptr, "QUORVA_TTS", services_).status, 200);
}

TEST(PageName, FormAndSoundName) {
  const std::string page =
      make_page_name(1798156800, 1234, 0x1f, "html");  // 2026-12-25 00:00:00 UTC
  EXPECT_EQ(page, "result20261225000000-1234-000000000000001f.html");
  EXPECT_EQ(sound_name_of(page), "sound20261225000000-1234-000000000000001f.html.wav");
  EXPECT_EQ(sound_name_of("abc"), "soundabc.wav");
  uint64_t a = 0, b = 0;
  ASSERT_TRUE(random_u64(&a));
  ASSERT_TRUE(random_u64(&b));
  EXPECT_NE(a, b);
}

TEST(HtmlEscape, EscapesMarkupAndEncodesQueries) {
  EXPECT_EQ(html_escape("a<b>&\"c'd"), "a&lt;b&gt;&amp;&quot;c&#39;d");
  EXPECT_EQ(html_escape("\xc3\xb1 plain"), "\xc3\xb1 plain");
  EXPECT_EQ(url_encode("MENSAJES 2|1|3"), "MENSAJES%202%7C1%7C3");
  EXPECT_EQ(url_encode("a-b._~\"&="), "a-b._~%22%26%3D");
}

}  // namespace
}  // namespace web

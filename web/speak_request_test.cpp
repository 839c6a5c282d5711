// Checking a form against the limits of a run, before anything starts.
#include "web/speak_request.h"

#include <gtest/gtest.h>

#include "web/web_limits.h"

namespace web {
namespace {

bool check(const std::vector<FormField>& fields, SpeakRequest* out, std::string* error) {
  return speak_request_from_form(fields, out, error);
}

TEST(SpeakRequest, DefaultsAndNormalisedType) {
  SpeakRequest r;
  std::string error;
  ASSERT_TRUE(check({{"message", "SALDO 1234.50"}, {"submit", "Speak"}}, &r, &error)) << error;
  EXPECT_EQ(r.message, "SALDO 1234.50");
  EXPECT_EQ(r.mode, "0");
  EXPECT_EQ(r.page_type, "HTML");
  EXPECT_EQ(r.lsn, "es-mx");

  ASSERT_TRUE(check({{"message", ""}, {"mode", "-12"}, {"type", "vXmL"}, {"lsn", ""}}, &r, &error));
  EXPECT_EQ(r.message, "");  // an empty message is the process's to refuse, with its failed page
  EXPECT_EQ(r.mode, "-12");
  EXPECT_EQ(r.page_type, "VXML");
  EXPECT_EQ(r.lsn, "");
}

TEST(SpeakRequest, LengthLimitsAtTheirEdges) {
  SpeakRequest r;
  std::string error;
  EXPECT_TRUE(check({{"message", std::string(WEB_MESSAGE_MAX, 'x')}}, &r, &error));
  EXPECT_FALSE(check({{"message", std::string(WEB_MESSAGE_MAX + 1, 'x')}}, &r, &error));
  EXPECT_NE(error.find("message"), std::string::npos);
  EXPECT_TRUE(check({{"message", "m"}, {"lsn", std::string(WEB_LSN_MAX, 'l')}}, &r, &error));
  EXPECT_FALSE(check({{"message", "m"}, {"lsn", std::string(WEB_LSN_MAX + 1, 'l')}}, &r, &error));
  EXPECT_NE(error.find("language system name"), std::string::npos);
}

TEST(SpeakRequest, RefusesWhatCannotBeARun) {
  struct Case {
    std::vector<FormField> fields;
    const char* in_error;
  } cases[] = {
      {{}, "missing"},
      {{{"mode", "0"}}, "missing"},
      {{{"message", "a"}, {"message", "b"}}, "more than once"},
      {{{"message", "a"}, {"type", "HTML"}, {"type", "VXML"}}, "more than once"},
      {{{"message", "a"}, {"mode", ""}}, "mode"},
      {{{"message", "a"}, {"mode", "1.5"}}, "mode"},
      {{{"message", "a"}, {"mode", " 1"}}, "mode"},
      {{{"message", "a"}, {"mode", "1 "}}, "mode"},
      {{{"message", "a"}, {"mode", "+"}}, "mode"},
      {{{"message", "a"}, {"mode", "0x1"}}, "mode"},
      {{{"message", "a"}, {"mode", "1234567890"}}, "mode"},  // ten digits may not fit 32 bits
      {{{"message", "a"}, {"type", ""}}, "page type"},
      {{{"message", "a"}, {"type", "HTML "}}, "page type"},
      {{{"message", "a"}, {"type", "HTM"}}, "page type"},
      {{{"message", "a"}, {"type", "XML"}}, "page type"},
  };
  for (const Case& c : cases) {
    SpeakRequest r;
    std::string error;
    EXPECT_FALSE(check(c.fields, &r, &error)) << c.in_error;
    EXPECT_NE(error.find(c.in_error), std::string::npos) << error;
  }
}

TEST(SpeakRequest, NineDigitModesPass) {
  SpeakRequest r;
  std::string error;
  for (const char* mode : {"999999999", "-999999999", "+7", "007"}) {
    EXPECT_TRUE(check({{"message", "a"}, {"mode", mode}}, &r, &error)) << mode;
    EXPECT_EQ(r.mode, mode);
  }
}

}  // namespace
}  // namespace web

// Checking a form against the limits of the engine and of a run, before anything starts: each
// refusal names its field.
#include "web/speak_request.h"

#include <gtest/gtest.h>

#include "web/web_limits.h"

namespace web {
namespace {

// The fields refused, in order.
std::string refused(const std::vector<FormField>& fields, SpeakRequest* out = nullptr) {
  // Takes the parsed fields when the caller passes no out, for tests that only care which fields
  // were refused.
  SpeakRequest r;
  std::vector<FieldError> errors;
  speak_request_from_form(fields, Lang::EN, out ? out : &r, &errors);
  std::string s;
  // Joining the names with commas lets one string comparison check both which fields were refused
  // and in what order; an empty string means the form was accepted.
  for (const FieldError& e : errors) s += (s.empty() ? "" : ",") + e.field;
  return s;
}

TEST(SpeakRequest, DefaultsActionsAndNormalisedType) {
  SpeakRequest r;
  EXPECT_EQ(refused({{"message", "SALDO 1234.50"}, {"submit", "Speak"}}, &r), "");
  EXPECT_EQ(r.message, "SALDO 1234.50");
  EXPECT_EQ(r.mode, "0");
  EXPECT_EQ(r.page_type, "HTML");
  EXPECT_EQ(r.lsn, "es-mx");
  EXPECT_FALSE(r.check_only);
  EXPECT_FALSE(r.json);

  // The empty lsn is given here, not left out, so it must stay empty instead of becoming es-mx as
  // in the first form.
  EXPECT_EQ(refused({{"message", " x "}, {"mode", "-12"}, {"type", "vXmL"}, {"lsn", ""},
                     {"action", "check"}, {"format", "json"}},
                    &r),
            "");
  EXPECT_EQ(r.message, " x ");  // passed as typed: the engine trims it
  EXPECT_EQ(r.mode, "-12");
  EXPECT_EQ(r.page_type, "VXML");
  EXPECT_EQ(r.lsn, "");
  EXPECT_TRUE(r.check_only);
  EXPECT_TRUE(r.json);
}

// The engine counts bytes of the trimmed message; the refusal counts characters.
TEST(SpeakRequest, MessageLimitIsTheEnginesAfterTrimming) {
  const std::string full(WEB_MESSAGE_MAX, 'x');
  EXPECT_EQ(refused({{"message", full}}), "");
  EXPECT_EQ(refused({{"message", "  \t" + full + " \n"}}), "");  // white space around is trimmed
  EXPECT_EQ(refused({{"message", full + "x"}}), "message");
  EXPECT_EQ(refused({{"message", std::string(CLEAR_STRING_LIMIT + 5, 'x')}}), "message");

  // Each ñ takes two bytes, so 128 of them fill the 256 bytes exactly and must still pass.
  std::string enye;
  for (size_t i = 0; i < WEB_MESSAGE_MAX / 2; ++i) enye += "\xc3\xb1";
  EXPECT_EQ(refused({{"message", enye}}), "");
  SpeakRequest r;
  std::vector<FieldError> errors;
  // One more ñ makes 258 bytes but 129 characters. The call is made directly because refused()
  // keeps only field names, and the wording is checked here.
  EXPECT_FALSE(speak_request_from_form({{"message", enye + "\xc3\xb1"}}, Lang::EN, &r, &errors));
  // Stops the test unless there is exactly one refusal, since the lines below read errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("has 129 characters; at most 256"), std::string::npos)
      << errors[0].text;
  EXPECT_NE(errors[0].text.find("counts as two"), std::string::npos);
  EXPECT_EQ(r.message, enye + "\xc3\xb1");  // kept, to be shown again
}

// Most rows carry a valid message, so that only the field under test can be refused. A form with
// only a mode still fails on message, which has no default. The last row breaks three fields at
// once: checking goes on after the first refusal and reports them in a fixed order.
TEST(SpeakRequest, RefusesEachFieldThatCannotBeARun) {
  struct Case {
    std::vector<FormField> fields;
    const char* refused;
  } cases[] = {
      {{}, "message"},
      {{{"message", ""}}, "message"},
      {{{"message", " \t\r\n "}}, "message"},
      {{{"mode", "0"}}, "message"},
      {{{"message", "a"}, {"message", "b"}}, "message"},
      {{{"message", "a"}, {"type", "HTML"}, {"type", "VXML"}}, "type"},
      {{{"message", "a"}, {"mode", ""}}, "mode"},
      {{{"message", "a"}, {"mode", "1.5"}}, "mode"},
      {{{"message", "a"}, {"mode", "1e3"}}, "mode"},
      {{{"message", "a"}, {"mode", " 1"}}, "mode"},
      {{{"message", "a"}, {"mode", "+"}}, "mode"},
      {{{"message", "a"}, {"mode", "1234567890"}}, "mode"},  // ten digits may not fit 32 bits
      {{{"message", "a"}, {"type", ""}}, "type"},
      {{{"message", "a"}, {"type", "HTML "}}, "type"},
      {{{"message", "a"}, {"type", "XML"}}, "type"},
      {{{"message", "a"}, {"lsn", std::string(WEB_LSN_MAX + 1, 'l')}}, "lsn"},
      {{{"message", ""}, {"mode", "x"}, {"type", "y"}}, "message,mode,type"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refused(c.fields), c.refused) << c.refused;
  }
  // The longest lsn still accepted; the row with one byte more is refused above.
  EXPECT_EQ(refused({{"message", "a"}, {"lsn", std::string(WEB_LSN_MAX, 'l')}}), "");
  // Nine digits fit 32 bits with either sign, as 999999999 is below 2147483647; a plus sign and
  // leading zeros are accepted too.
  for (const char* mode : {"999999999", "-999999999", "+7", "007"}) {
    EXPECT_EQ(refused({{"message", "a"}, {"mode", mode}}), "") << mode;
  }
}

}  // namespace
}  // namespace web

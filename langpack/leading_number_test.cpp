// The quick reading of a leading number must give what the general reading gives, around the
// point where it hands over (nine digits) and for every text it does not read itself.
#include "langpack/leading_number.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

constexpr std::string_view CASES[] = {
    "",           "x",           "7",           "12abc",       "0",          "007>",
    "123456789",  "123456789x",  "999999999",   "1000000000",  "0000000001", "2147483647",
    "2147483648", "99999999999", " 5",          "\t5",         "+3",         "-2",
    "-",          "1 2",         "12345678",    "1234567890123",
};

TEST(LeadingNumber, ReadsAsTextToInt) {
  for (std::string_view text : CASES) {
    EXPECT_EQ(leading_number(text), text_to_int(text)) << "[" << text << "]";
  }
}

}  // namespace

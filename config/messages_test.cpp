#include "config/messages.h"

#include <gtest/gtest.h>

namespace {

TEST(Messages, HeadIsTheTextBeforeTheFirstValue) {
  EXPECT_EQ(message_head(MSG_NO_MATCH_WORD), "WARNING !! NoMatch word: [");
  EXPECT_EQ(message_head(MSG_TRANSLATE_UNMATCHED),
            "ERROR !! <translate> Unable to match input string to any of the rules");
  EXPECT_EQ(message_head(MSG_NO_LANGUAGE_INITIALIZED), "ERROR !! No such language initialized.");
}

TEST(Messages, FillPutsEachValueInPlaceByteForByte) {
  using namespace std::string_literals;
  EXPECT_EQ(message_fill(MSG_LOG_CANNOT_OPEN, {"/l/a\0b"s, "Permission denied"}),
            "ERROR!! Unable to open log file [/l/a\0b]\nReason: Permission denied\n"s);
  EXPECT_EQ(message_fill("[%s] and [%s]", {"x"}), "[x] and [%s]");
  EXPECT_EQ(message_fill("no value", {"x"}), "no value");
}

}  // namespace

// The mailbox summary, row by row.
#include "lang_en_us/announcement.h"

#include <gtest/gtest.h>

#include "engine/language_support.h"


namespace {

// Both sides go through prompt_text_names, so the short names in the table and the prompts the
// summary appends are compared in the same form.
TEST(EnUsAnnouncement, Summaries) {
  struct Case {
    // The order is new, urgent and saved messages, then new and saved faxes, then new and saved
    // recorded calls. A row with fewer numbers leaves the rest at zero.
    int32_t counts[ANNOUNCEMENT_COUNTS];
    const char* spoken;
  } cases[] = {
      {{0, 0, 0}, "you_have no messages"},
      {{0, 5, 0}, "you_have no messages"},  // the urgent count alone is nothing waiting
      {{1, 0, 0}, "you_have n1 new message"},
      {{2, 0, 0}, "you_have n2 new messages"},
      {{1, 1, 0}, "you_have n1 urgent message"},
      {{3, 3, 0}, "you_have n3 urgent messages"},
      {{3, 1, 0}, "you_have n3 new messages n1 of_which_is_urgent"},
      {{2, 1, 3}, "you_have n2 new messages n1 of_which_is_urgent and n3 saved messages"},
      {{3, 2, 1}, "you_have n3 new messages n2 of_which_are_urgent and n1 saved message"},
      {{0, 0, 1}, "you_have n1 saved message"},
      {{21, 0, 0}, "you_have n20 n1 new messages"},
      {{0, 2, 0, 1, 0, 0, 0}, "you_have n1 new fax"},  // more urgent than new: left out
      {{1, 3, 2}, "you_have n1 new message and n2 saved messages"},
      {{0, 0, 0, 2, 1, 0, 0}, "you_have n2 new faxes and n1 saved fax"},
      {{0, 0, 0, 0, 0, 1, 0}, "you_have n1 new recorded_call"},
      {{0, 0, 0, 0, 0, 0, 2}, "you_have n2 saved recorded_calls"},
      {{2, 0, 1, 1, 0, 1, 1},
       "you_have n2 new messages and n1 saved message you_have n1 new fax "
       "you_have n1 new recorded_call and n1 saved recorded_call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoken);
    // The summary ignores the mode, so one expected text must hold for all three.
    for (int32_t mode : {0, 1, 2}) {
      // The leftover text would show up in the result if the call appended instead of replacing,
      // also on the early return for an empty mailbox.
      std::string t = "stale";
      en_us::say_announcement(mode, 0, &t, c.counts, 0);
      EXPECT_EQ(prompt_text_names(t), prompt_text_names(c.spoken));
    }
  }
}

}  // namespace

// Mailbox summaries: every combination shape of new, urgent and saved counts.
#include "lang_es_mx/announcement.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/language_support.h"

namespace {

struct AnnounceCase {
  std::initializer_list<int32_t> fields;  // missing fields are 0, as the composer passes them
  const char* names;
};

const AnnounceCase ANNOUNCE_CASES[] = {
    {{0, 0, 0}, "you_have_no_mess_fax_rec"},
    {{1, 0, 0}, "you_have M1 new_M_singular message"},
    {{2, 0, 0}, "you_have M2 new_M_plural messages"},
    {{1, 1, 0}, "you_have M1 message urgent_singular"},
    {{3, 3, 0}, "you_have M3 messages urgent_plural"},
    {{3, 1, 0}, "you_have M3 new_M_plural messages T1 of_which_is_urgent"},
    {{3, 2, 0}, "you_have M3 new_M_plural messages M2 of_which_are_urgent"},
    {{0, 0, 1}, "you_have M1 message saved_M_singular"},
    {{2, 1, 3},
     "you_have M2 new_M_plural messages T1 of_which_is_urgent and M3 messages saved_M_plural"},
    {{21, 1, 0}, "you_have M21 new_M_plural messages T1 of_which_is_urgent"},
    {{0, 0, 0, 2, 1, 0, 0}, "you_have M2 new_M_plural faxes and M1 fax saved_M_singular"},
    {{0, 0, 0, 0, 0, 1, 0}, "you_have F1 new_F_singular rec_call"},
    {{0, 0, 0, 0, 0, 0, 2}, "you_have M2 rec_calls saved_F_plural"},
    {{2, 0, 1, 1, 0, 1, 1},
     "you_have M2 new_M_plural messages and M1 message saved_M_singular you_have M1 "
     "new_M_singular fax you_have F1 new_F_singular rec_call and F1 rec_call saved_F_singular"},
    // Only urgent messages counted: nothing is waiting.
    {{0, 5, 0}, "you_have_no_mess_fax_rec"},
    // Urgent without new messages while a fax waits: the message phrase has no "you_have".
    {{0, 2, 0, 1, 0, 0, 0},
     "M0 new_M_plural messages M2 of_which_are_urgent you_have M1 new_M_singular fax"},
    {{1, 1, 1}, "you_have M1 message urgent_singular and M1 message saved_M_singular"},
    {{21, 21, 0}, "you_have M21 messages urgent_plural"},
    {{0, 0, 0, 0, 1, 0, 0}, "you_have M1 fax saved_M_singular"},
    {{0, 0, 0, 21, 0, 0, 0}, "you_have M21 new_M_plural faxes"},
    {{0, 0, 0, 0, 0, 21, 1},
     "you_have F21 new_F_plural rec_calls and F1 rec_call saved_F_singular"},
    {{0, 0, 0, 0, 0, 0, 1}, "you_have F1 rec_call saved_F_singular"},
    // A negative count, possible only from a direct caller, counts as nothing.
    {{-1, 0, 0}, "you_have_no_mess_fax_rec"},
};

// The case's fields as the seven counts, and the fields as a trace text.
std::string fill_counts(const AnnounceCase& c, int32_t counts[ANNOUNCE_FIELDS]) {
  std::string trace;
  int i = 0;
  for (int32_t f : c.fields) {
    counts[i++] = f;
    trace += std::to_string(f) + ",";
  }
  return trace;
}

TEST(AnnouncementTest, Summaries) {
  for (const AnnounceCase& c : ANNOUNCE_CASES) {
    int32_t counts[ANNOUNCE_FIELDS] = {};
    SCOPED_TRACE(fill_counts(c, counts));
    // The mode and the variant change nothing.
    for (int32_t mode : {0, 1, 2}) {
      std::string text = "stale";
      tts_say_announcement(mode, mode, &text, counts);
      EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
    }
  }
}

// The extended vocabulary: the noun before "nuevo", "de" after whole millions before a noun,
// and no text for more urgent messages than new ones (the caller reports the value).
TEST(AnnouncementTest, SummariesInTheExtendedVocabulary) {
  const AnnounceCase cases[] = {
      {{1, 0, 0}, "you_have M1 message new_M_singular"},
      {{2, 1, 3},
       "you_have M2 messages new_M_plural T1 of_which_is_urgent and M3 messages saved_M_plural"},
      {{1, 1, 0}, "you_have M1 message urgent_singular"},
      {{0, 0, 0, 2, 1, 0, 0}, "you_have M2 faxes new_M_plural and M1 fax saved_M_singular"},
      {{0, 0, 0, 0, 0, 1, 0}, "you_have F1 rec_call new_F_singular"},
      {{1000000, 0, 2000000}, "you_have M1 M1,000,000 de messages new_M_plural and M2 "
                              "M1,000,000_plural de messages saved_M_plural"},
      {{0, 0, 0, 0, 0, 200, 0}, "you_have F200_cardinal rec_calls new_F_plural"},
      // The urgent count before "de los cuales" takes no "de" of its own.
      {{3000000, 2000000, 0}, "you_have M3 M1,000,000_plural de messages new_M_plural M2 "
                              "M1,000,000_plural of_which_are_urgent"},
      {{0, 0, 0}, "you_have_no_mess_fax_rec"},
      {{0, 1, 1}, ""},
      {{0, 5, 0}, ""},
      {{2, 3, 0, 1, 0, 0, 0}, ""},
  };
  for (const AnnounceCase& c : cases) {
    int32_t counts[ANNOUNCE_FIELDS] = {};
    SCOPED_TRACE(fill_counts(c, counts));
    std::string text = "stale";
    tts_say_announcement(0, 0, &text, counts, Vocabulary::ES_MX_2);
    EXPECT_EQ(prompt_text_names(text), prompt_text_names(c.names));
  }
}

}  // namespace

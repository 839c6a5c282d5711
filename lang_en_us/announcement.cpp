// Mailbox summaries; see announcement.h.
#include "lang_en_us/announcement.h"

#include "engine/language_support.h"
#include "lang_en_us/numbers.h"
#include "lang_en_us/words.h"

namespace en_us {

namespace {

// A count of at least 0 (the announcement classifier lets digits only through).
uint32_t count_value(int32_t count) { return count < 0 ? 0 : static_cast<uint32_t>(count); }

// "N [adjective] noun(s)".
void say_count(std::string* out, int32_t count, std::string_view adjective, const CountNoun& noun) {
  say_number(out, count_value(count), false);
  if (!adjective.empty()) append_prompt(out, adjective);
  append_prompt(out, noun[grammatical_number(count) - 1]);
}

}  // namespace

void say_announcement(int32_t, int32_t, std::string* text,
                      const int32_t counts[ANNOUNCEMENT_COUNTS], int32_t) {
  std::string out;
  // Nothing waiting: the urgent count plays no part.
  bool waiting = false;
  for (const AnnouncePhrase& p : ANNOUNCE_PHRASES) {
    waiting = waiting || counts[p.new_field] > 0 || counts[p.saved_field] > 0;
  }
  if (!waiting) {
    append_prompt(&out, YOU_HAVE_WORD);
    append_prompt(&out, NO_WORD);
    append_prompt(&out, MESSAGE_WORDS[1]);
    *text = std::move(out);
    return;
  }
  for (const AnnouncePhrase& p : ANNOUNCE_PHRASES) {
    const int32_t fresh = counts[p.new_field];
    const int32_t saved = counts[p.saved_field];
    // More urgent messages than new ones cannot be: such an urgent count is left out.
    const int32_t given = p.urgent_field >= 0 ? counts[p.urgent_field] : 0;
    const int32_t urgent = given <= fresh ? given : 0;
    if (fresh > 0 || saved > 0) append_prompt(&out, YOU_HAVE_WORD);
    if (urgent > 0 && urgent == fresh) {
      // Every new message is urgent.
      say_count(&out, urgent, URGENT_WORD, p.noun);
    } else if (fresh > 0) {
      say_count(&out, fresh, NEW_WORD, p.noun);
      if (urgent > 0) {
        say_number(&out, count_value(urgent), false);
        append_prompt(&out, OF_WHICH_URGENT_WORDS[grammatical_number(urgent) - 1]);
      }
    }
    if (saved > 0) {
      if (fresh > 0) append_prompt(&out, AND_WORD);
      say_count(&out, saved, SAVED_WORD, p.noun);
    }
  }
  *text = std::move(out);
}

}  // namespace en_us

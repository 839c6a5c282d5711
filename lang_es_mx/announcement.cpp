// Mailbox summaries. Each of the three phrases (messages, faxes, recorded calls) opens with
// its own "you_have" and joins its new and saved counts with "and"; the message phrase also
// speaks the urgent messages among the new ones.
#include "lang_es_mx/announcement.h"

#include <cstddef>

#include "engine/language_support.h"
#include "lang_es_mx/numbers.h"
#include "lang_es_mx/whole_number.h"
#include "lang_es_mx/words.h"

using namespace es_mx;

namespace {

static_assert(ANNOUNCE_FIELDS == 7, "the phrase table addresses seven fields");

size_t plural_index(int32_t count) { return tts_grammatical_number(count) == 1 ? 0 : 1; }

// A count before its noun; the extended vocabulary puts "de" after whole millions (un millon
// de mensajes).
void say_count(std::string* out, int32_t count, NumberForm form, Vocabulary vocabulary) {
  tts_say_number(out, static_cast<uint32_t>(count), false, form, vocabulary);
  if (vocabulary == Vocabulary::ES_MX_2 && is_whole_millions(static_cast<uint64_t>(count))) {
    append_prompt(out, DE_WORD);
  }
}

// The urgent count among other new messages stands for them as a pronoun, before "de los
// cuales": no "de" of its own (dos millones de los cuales son urgentes).
void say_pronoun_count(std::string* out, int32_t count, Vocabulary vocabulary) {
  tts_say_number(out, static_cast<uint32_t>(count), false, NumberForm::T, vocabulary);
}

void say_words(std::string* out, const CountWords& words, int32_t count) {
  for (std::string_view w : words[plural_index(count)]) append_prompt(out, w);
}

// The words after a count of new items. The table holds them adjective first (nuevos
// mensajes); the extended vocabulary says the noun first, as Mexican voicemail does (dos
// mensajes nuevos, un fax nuevo, una llamada grabada nueva).
void say_new_words(std::string* out, const CountWords& words, int32_t count,
                   Vocabulary vocabulary) {
  const auto& pair = words[plural_index(count)];
  if (vocabulary == Vocabulary::ES_MX_2) {
    append_prompt(out, pair[1]);
    append_prompt(out, pair[0]);
  } else {
    say_words(out, words, count);
  }
}

void say_phrase(std::string* out, const AnnouncePhrase& p, const int32_t* c,
                Vocabulary vocabulary) {
  const int32_t fresh = c[p.new_field];
  const int32_t saved = c[p.saved_field];
  if (fresh > 0 || saved > 0) append_prompt(out, YOU_HAVE_WORD);
  if (p.urgent_field < 0) {
    if (fresh > 0) {
      say_count(out, fresh, p.form, vocabulary);
      say_new_words(out, p.new_words, fresh, vocabulary);
    }
  } else {
    const int32_t urgent = c[p.urgent_field];
    if (fresh != urgent) {
      say_count(out, fresh, p.form, vocabulary);
      say_new_words(out, p.new_words, fresh, vocabulary);
      if (urgent > 0) {
        say_pronoun_count(out, urgent, vocabulary);
        append_prompt(out, OF_WHICH_URGENT_WORDS[plural_index(urgent)]);
      }
    } else if (urgent > 0) {
      say_count(out, urgent, p.form, vocabulary);
      say_words(out, ALL_URGENT_WORDS, urgent);
    }
  }
  if (saved > 0) {
    if (fresh > 0) append_prompt(out, AND_WORD);
    say_count(out, saved, p.form, vocabulary);
    say_words(out, p.saved_words, saved);
  }
}

}  // namespace

void tts_say_announcement(int32_t /*mode*/, int32_t /*variant*/, std::string* text,
                          const int32_t counts[ANNOUNCE_FIELDS], Vocabulary vocabulary) {
  // Counts come from digit-only words; a negative count from a direct caller is taken as 0.
  int32_t c[ANNOUNCE_FIELDS];
  for (int i = 0; i < ANNOUNCE_FIELDS; ++i) c[i] = counts[i] < 0 ? 0 : counts[i];

  // More urgent messages than new ones cannot be: the extended vocabulary says nothing, and the
  // caller reports the value.
  const AnnouncePhrase& messages = ANNOUNCE_PHRASES[0];
  if (vocabulary == Vocabulary::ES_MX_2 && c[messages.urgent_field] > c[messages.new_field]) {
    text->clear();
    return;
  }

  std::string out;
  bool waiting = false;
  for (const AnnouncePhrase& p : ANNOUNCE_PHRASES) {
    waiting = waiting || c[p.new_field] > 0 || c[p.saved_field] > 0;
  }
  if (!waiting) {
    *text = NOTHING_WAITING_WORD;
    return;
  }
  for (const AnnouncePhrase& p : ANNOUNCE_PHRASES) say_phrase(&out, p, c, vocabulary);
  *text = std::move(out);
}

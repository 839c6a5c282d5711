// The prompt vocabulary: exactly the names a pack must record, and a sweep of the verbalisers
// over many inputs showing that they emit nothing outside it (and everything in it).
#include "lang_es_mx/vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <string>

#include "engine/language_support.h"
#include "lang_es_mx/announcement.h"
#include "lang_es_mx/dates.h"
#include "lang_es_mx/money.h"
#include "lang_es_mx/numbers.h"
#include "lang_es_mx/spelling.h"
#include "lang_es_mx/time_of_day.h"
#include "langpack/var_types.h"
#include "platform/platform.h"

namespace {

// Checks the prompt list in two ways: against name sets written out by hand, and against what the
// verbalisers emit over many inputs. Each sweep helper runs one family of verbalisers and hands
// the resulting texts to a Sweep, which gathers their prompt names in a set. The tests then
// compare such sets with the vocabulary, once for all verbalisers together and once per rule slot.
// Both runs are repeated for the base and the extended vocabulary, because the same input can be
// worded differently in each.
std::set<std::string> vocabulary_set(Vocabulary vocabulary = Vocabulary::BASE) {
  const std::vector<std::string> v = es_mx_prompt_vocabulary(vocabulary);
  return std::set<std::string>(v.begin(), v.end());
}

// The vocabulary written out independently of the tables it is built from.
std::set<std::string> expected_vocabulary() {
  std::set<std::string> e;
  auto add = [&](std::initializer_list<const char*> names) {
    for (const char* n : names) e.insert(n);
  };
  // M1 and M21 come from this loop, so the list below adds only the F and T forms of 1 and 21.
  for (int i = 0; i <= 29; ++i) e.insert("M" + std::to_string(i));
  add({"F1", "F21", "T1", "T21", "and", "M1000", "M1,000,000", "M1,000,000_plural",
       "M1,000,000,000", "M1,000,000,000_plural", "T1_numeral", "plus", "minus"});
  for (int i = 30; i <= 90; i += 10) e.insert("M" + std::to_string(i));
  // In the base vocabulary the F hundreds serve ordinal numerals only; cardinals use the M names
  // for both genders.
  for (int i = 100; i <= 900; i += 100) {
    e.insert("M" + std::to_string(i));
    e.insert("F" + std::to_string(i));
  }
  // Ordinals exist in forms F and M up to 99. Form T has the single name T1_numeral, for the first
  // day of a month, and it is in the list above.
  for (int i = 1; i <= 99; ++i) {
    e.insert("F" + std::to_string(i) + "_numeral");
    e.insert("M" + std::to_string(i) + "_numeral");
  }
  add({"y_long", "am", "pm", "hour", "hours", "minute", "minutes"});
  add({"january",  "february", "march",     "april",     "may",      "june",
       "july",     "august",   "september", "october",   "november", "december",
       "sunday",   "monday",   "tuesday",   "wednesday", "thursday", "friday",
       "saturday", "tomorrow", "today",     "yesterday", "de",       "del"});
  add({"you_have_no_mess_fax_rec",
       "you_have",
       "new_M_singular",
       "new_M_plural",
       "message",
       "messages",
       "urgent_singular",
       "urgent_plural",
       "of_which_is_urgent",
       "of_which_are_urgent",
       "saved_M_singular",
       "saved_M_plural",
       "fax",
       "faxes",
       "new_F_singular",
       "new_F_plural",
       "rec_call",
       "rec_calls",
       "saved_F_singular",
       "saved_F_plural"});
  // Spelled digits have the bare names "0" to "9", distinct from the M names that numbers and
  // digit strings use.
  for (char c = '0'; c <= '9'; ++c) e.insert(std::string(1, c));
  for (char c = 'a'; c <= 'z'; ++c) e.insert(std::string(1, c));
  // These 33 marks, with the 10 digits and 26 letters above, account for the 69 rows of the
  // spelling table.
  add({"K_exc_mark",   "K_at",        "K_pound",    "K_dollar",        "K_percent",
       "K_caret",      "K_ampersand", "K_asterisk", "K_O_parenthesis", "K_C_parenthesis",
       "K_underscore", "K_plus",      "K_equal",    "K_dash",          "K_tilde",
       "K_accent",     "K_colon",     "K_semi",     "K_quotation",     "K_apostrophe",
       "K_gt",         "K_lt",        "K_comma",    "K_period",        "K_question",
       "K_slash",      "K_bar",       "K_back",     "K_O_curly",       "K_C_curly",
       "K_O_square",   "K_C_square",  "K_blank"});
  // M+ and M- are the signs of digit strings. Numbers say plus and minus instead, and the speller
  // K_plus and K_dash, so one character can lead to three different recordings.
  add({"http", "www", "com", "net", "org", "gov", "M+", "M-", "point", "negative_balance",
       "silence300"});
  // The empty suffix gives the plain names. The others give the locale names, such as cur1S_en-uk,
  // which makes 16 names in all.
  for (const char* suffix : {"", "_en-uk", "_no-no", "_ru-ru"}) {
    for (const char* w : {"cur1S", "cur1P", "cur2S", "cur2P"}) e.insert(std::string(w) + suffix);
  }
  return e;
}

// What the extended vocabulary adds, written out the same way.
std::set<std::string> expected_es_mx_2_extra() {
  std::set<std::string> e = {"M100_ciento",    "dial_noche", "dial_madrugada", "dial_mediodia",
                             "n_tilde",        "a_acute",    "e_acute",        "i_acute",
                             "o_acute",        "u_acute",    "u_diaeresis",    "F1000_numeral",
                             "M1000_numeral",  "con",        "gob",
                             "F1,000,000_numeral", "M1,000,000_numeral"};
  // Starts at 200 because only 200 to 900 have a feminine cardinal. The suffix keeps these apart
  // from F200 to F900, which are ordinals.
  for (int i = 200; i <= 900; i += 100) e.insert("F" + std::to_string(i) + "_cardinal");
  // Only the masculine ordinals are new here: the feminine ones are the base names F100 to F900.
  for (int i = 100; i <= 900; i += 100) e.insert("M" + std::to_string(i) + "_numeral");
  return e;
}

TEST(VocabularyTest, ExtendedVocabularyAddsItsOwnNamesAfterTheBaseOnes) {
  const std::vector<std::string> base = es_mx_prompt_vocabulary();
  const std::vector<std::string> all = es_mx_prompt_vocabulary(Vocabulary::ES_MX_2);
  const std::vector<std::string> extra = es_mx_extra_prompts(Vocabulary::ES_MX_2);
  // Must stop the test on failure: the comparisons below walk through the full list by the lengths
  // of the other two and would read past its end if it were shorter.
  ASSERT_EQ(all.size(), base.size() + extra.size());
  EXPECT_TRUE(std::equal(base.begin(), base.end(), all.begin()));
  // The added names start right where the base ones end, at index base.size().
  EXPECT_TRUE(std::equal(extra.begin(), extra.end(), all.begin() + base.size()));
  EXPECT_EQ(std::set<std::string>(extra.begin(), extra.end()), expected_es_mx_2_extra());
  // A set drops repeats, so equal sizes also rule out an added name that the base vocabulary
  // already has.
  EXPECT_EQ(vocabulary_set(Vocabulary::ES_MX_2).size(), all.size()) << "a name is listed twice";
  EXPECT_TRUE(es_mx_extra_prompts(Vocabulary::BASE).empty());
}

TEST(VocabularyTest, HoldsEveryNameOnce) {
  const std::vector<std::string> v = es_mx_prompt_vocabulary();
  // The set comparison below cannot see a repeated name, so the sizes are compared first.
  EXPECT_EQ(vocabulary_set().size(), v.size()) << "a name is listed twice";
  EXPECT_EQ(vocabulary_set(), expected_vocabulary());
  for (const std::string& name : v) {
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find(' '), std::string::npos) << name;
  }
}

TEST(VocabularyTest, CurrencyLocales) {
  // Stops on failure so that the indexing below stays inside the array. The names and their order
  // match the rows of CURRENCY_LOCALE_TABLE.
  ASSERT_EQ(ES_MX_CURRENCY_LOCALE_COUNT, 3u);
  EXPECT_STREQ(ES_MX_CURRENCY_LOCALES[0], "en-uk");
  EXPECT_STREQ(ES_MX_CURRENCY_LOCALES[1], "no-no");
  EXPECT_STREQ(ES_MX_CURRENCY_LOCALES[2], "ru-ru");
}

// Collects every name the verbalisers emit over a broad sweep of inputs.
class Sweep {
 public:
  void add(const std::string& text) {
    // The texts of a sweep repeat the same names thousands of times; the set keeps one of each,
    // which is all the tests ask about.
    for (std::string& name : prompt_text_names(text)) emitted_.insert(std::move(name));
  }
  const std::set<std::string>& emitted() const { return emitted_; }

 private:
  std::set<std::string> emitted_;
};

// Every byte but NUL, for the speller.
std::string all_bytes() {
  std::string out;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int b = 1; b < 256; ++b) out.push_back(static_cast<char>(b));
  return out;
}

// Calls f with every date from 400 days before to 10 days after 10 March 2004, in UTC, for each
// "now" of that week (now_index 0 to 6), so that every weekday is two to six days back for one
// of them.
void for_each_date_of_the_sweep(
    const std::function<void(int64_t now_index, int64_t now, const LocalTime&)>& f) {
  // Local times are worked out from the process time zone. UTC has no clock changes, so each step
  // of 86400 seconds below is exactly one calendar day.
  setenv("TZ", "UTC", 1);
  tzset();
  // Noon UTC of that Wednesday, so the instants lie in the middle of their day, far from a date
  // boundary.
  constexpr int64_t WED_10_MAR_2004 = 1078920000;
  for (int64_t n = 0; n < 7; ++n) {
    const int64_t now = WED_10_MAR_2004 + n * 86400;
    // Dates are counted from the fixed Wednesday, not from now. They run from 4 February 2003 to
    // 20 March 2004, which takes in every month and 29 February, and even the last now (16 March)
    // still has its next day in the range.
    for (int64_t d = -400; d <= 10; ++d) f(n, now, plat_local_time(WED_10_MAR_2004 + d * 86400));
  }
}

void sweep_numbers(Sweep* s, Vocabulary vocab) {
  std::string text;
  const int32_t types[] = {VAR_NUMBER_ES_F, VAR_NUMBER_ES_M, VAR_NUMBER_ES_T, VAR_NUMERAL_ES_F,
                           VAR_NUMERAL_ES_M};
  // Reaches each unit, ten and hundred, alone and combined, and the thousand both alone (1000) and
  // with a count before it (2000).
  for (int v = 0; v <= 2000; ++v) {
    for (int32_t type : types) {
      tts_say_es_number(0, &text, std::to_string(v), type, vocab);
      s->add(text);
    }
  }
  // One and two million, and one and two thousand million, bring the singular and plural scale
  // words, and the signs bring plus and minus. 4294967295 is the largest magnitude of 32 bits;
  // from 4294967296 on, say_magnitude goes digit by digit in the base vocabulary but still reads a
  // number in the extended one.
  const char* big[] = {"+1000000",    "-2000000",   "1000000000", "2000000000",   "2147483647",
                       "-2147483648", "4294967295", "4294967296", "-99999999999", "1234567"};
  for (const char* b : big) {
    for (int32_t type : types) {
      tts_say_es_number(0, &text, b, type, vocab);
      s->add(text);
    }
  }
}

void sweep_times(Sweep* s, Vocabulary vocab) {
  std::string text;
  for (int h = 0; h <= 30; ++h) {
    for (int m = 0; m <= 59; ++m) {
      // Minutes are padded to two digits, as in "7:05". Hours run on past 24 to cover values that
      // are no time of day.
      const std::string word = std::to_string(h) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
      for (int32_t variant : {0, 1}) {
        tts_say_time(0, variant, &text, word, vocab);
        s->add(text);
      }
    }
  }
}

void sweep_dates(Sweep* s, Vocabulary vocab) {
  std::string text;
  for_each_date_of_the_sweep([&](int64_t, int64_t now, const LocalTime& lt) {
    const std::string day = std::to_string(lt.day);
    for (int32_t variant : {0, 1}) {
      tts_say_date(0, variant, &text, std::to_string(lt.month), day, std::to_string(lt.year), now,
                   vocab);
      s->add(text);
      // The same date in another spelling: a zero before the day ("05", but also "015") and a
      // two-digit year, which is "04" even for the dates of 2003.
      tts_say_date(0, variant, &text, std::to_string(lt.month), "0" + day, "04", now, vocab);
      s->add(text);
    }
  });
}

void sweep_announcements(Sweep* s, Vocabulary vocab) {
  std::string text;
  int32_t counts[ANNOUNCE_FIELDS] = {};
  // Every combination of 0, 1 and 2 in the seven fields.
  for (int combo = 0; combo < 2187; ++combo) {
    int rest = combo;
    for (int32_t& c : counts) {
      c = rest % 3;
      rest /= 3;
    }
    tts_say_announcement(0, 0, &text, counts, vocab);
    s->add(text);
  }
  // Urgent messages among more new ones (the extended vocabulary says nothing for more urgent
  // than new messages).
  const int32_t two_of_three_urgent[ANNOUNCE_FIELDS] = {3, 2, 0, 0, 0, 0, 0};
  // With counts up to 2, the only urgent count above zero and below the new count is 1 of 2, which
  // is singular. Two of three is the smallest case for the plural wording.
  tts_say_announcement(0, 0, &text, two_of_three_urgent, vocab);
  s->add(text);
}

void sweep_characters(Sweep* s, Vocabulary vocab) {
  std::string text;
  for (int32_t variant : {0, 1}) {
    // In ascending order the byte 0xC3 is followed by 0xC4, so no accented letter appears as its
    // UTF-8 pair; each is reached by its Latin-1 byte, such as 0xF1 for n_tilde.
    tts_say_spelled(0, variant, &text, all_bytes(), vocab);
    s->add(text);
    // Variant 1 speaks these as whole words. The last part has them in mixed case and run together
    // without blanks, and "gob" is a word only in the extended vocabulary.
    tts_say_spelled(0, variant, &text, "http www com net org gov gob HTTPwwwCOMnetORGgov", vocab);
    s->add(text);
  }
  // The digit reading takes no vocabulary, so its names are the same for both.
  tts_say_digits(0, 0, &text, "+-0123456789");
  s->add(text);
}

void sweep_money(Sweep* s, Vocabulary vocab) {
  std::string text;
  // Includes both signs, a whole number without a point, and texts with nothing before or after
  // the point.
  const char* decimals[] = {"3.14159", "-0.05", "+1.1", "12", ".5", "3.", "21.21"};
  for (const char* d : decimals) {
    tts_say_decimal(0, 0, &text, d, vocab);
    s->add(text);
  }
  // The units and the cents each occur as zero, one and several, since one takes the singular
  // currency name. 1000000 is a whole number of millions, and 4294967296 no longer fits 32 bits.
  const char* amounts[] = {"1",          "12",        "-5",         "0.125000", "1.010000",
                           "21.210000",  "-1.500000", "1000000",    "9.999000", "2.500000",
                           "4294967296", "0.990000",  "101.010000", "-0.500000"};
  // The first is the home system; the other three lead to the currency names with a locale suffix.
  const std::string systems[] = {"es-mx", "en-uk", "no-no", "ru-ru"};
  for (const char* a : amounts) {
    for (const std::string& system : systems) {
      for (int32_t variant : {0, 1}) {
        tts_say_money(0, variant, &text, a, system, vocab);
        s->add(text);
      }
    }
  }
}

TEST(VocabularyTest, VerbalisersEmitExactlyTheVocabulary) {
  for (Vocabulary vocab : {Vocabulary::BASE, Vocabulary::ES_MX_2}) {
    SCOPED_TRACE(vocab == Vocabulary::BASE ? "base" : "es-mx-2");
    // A new Sweep for each vocabulary, so that names emitted for the base one cannot hide a gap in
    // the extended one.
    Sweep s;
    sweep_numbers(&s, vocab);
    sweep_times(&s, vocab);
    sweep_dates(&s, vocab);
    sweep_announcements(&s, vocab);
    sweep_characters(&s, vocab);
    sweep_money(&s, vocab);

    const std::set<std::string> vocabulary = vocabulary_set(vocab);
    for (const std::string& name : s.emitted()) {
      // A name found here would be spoken without being on the list of recordings a pack has to
      // make.
      EXPECT_TRUE(vocabulary.count(name) == 1) << "emitted but not in the vocabulary: " << name;
    }
    // The sweep reaches every name but the composer's pause.
    for (const std::string& name : vocabulary) {
      if (name == "silence300") continue;
      // The opposite direction: a name found here would have to be recorded although no input of
      // the sweep uses it.
      EXPECT_TRUE(s.emitted().count(name) == 1) << "in the vocabulary but never emitted: " << name;
    }
  }
}

// A pack that uses some slot types records their vocabularies alone: each slot's verbaliser
// emits nothing outside its own, and together they are the whole vocabulary.
TEST(VocabularyTest, EachSlotEmitsOnlyItsOwnVocabulary) {
  for (Vocabulary vocab : {Vocabulary::BASE, Vocabulary::ES_MX_2}) {
    SCOPED_TRACE(vocab == Vocabulary::BASE ? "base" : "es-mx-2");
    auto numbers = [vocab](int32_t type) {
      // Captures by value because the returned function runs later, when the parameter type no
      // longer exists.
      return [vocab, type](Sweep* s) {
        std::string text;
        for (int v = 0; v <= 2000; ++v) {
          tts_say_es_number(0, &text, std::to_string(v), type, vocab);
          s->add(text);
        }
        // 21021021 has 21 in its millions, its thousands and its last group, so the forms of 21
        // are tried in each place.
        for (const char* b : {"-2000000", "1000000000", "2147483647", "4294967296", "+21021021"}) {
          tts_say_es_number(0, &text, b, type, vocab);
          s->add(text);
        }
      };
    };
    auto times = [vocab](int32_t variant) {
      return [vocab, variant](Sweep* s) {
        std::string text;
        for (int h = 0; h <= 30; ++h) {
          for (int m = 0; m <= 59; ++m) {
            // Minutes are not padded here, so "7:5" is tried as well, which sweep_times leaves
            // out.
            tts_say_time(0, variant, &text, std::to_string(h) + ":" + std::to_string(m), vocab);
            s->add(text);
          }
        }
        // The longest words the time classifier lets through.
        for (const char* word : {"99:59", "45:21", "9999:", "121:1", "1:059"}) {
          tts_say_time(0, variant, &text, word, vocab);
          s->add(text);
        }
      };
    };
    auto dates = [vocab](int32_t variant) {
      return [vocab, variant](Sweep* s) {
        std::string text;
        for_each_date_of_the_sweep([&](int64_t n, int64_t now, const LocalTime& lt) {
          // With the first now each date keeps its own year; the six others take the listed years,
          // among them a negative one and one far beyond 32 bits.
          for (const char* year : {"2004", "04", "-21", "99999999999"}) {
            tts_say_date(0, variant, &text, std::to_string(lt.month), std::to_string(lt.day),
                         n == 0 ? std::to_string(lt.year) : year, now, vocab);
            s->add(text);
          }
        });
      };
    };
    auto spelling = [vocab](int32_t variant) {
      return [vocab, variant](Sweep* s) {
        std::string text;
        tts_say_spelled(0, variant, &text, all_bytes() + "http www com net org gov", vocab);
        s->add(text);
      };
    };
    auto money = [vocab](int32_t variant) {
      return [vocab, variant](Sweep* s) {
        std::string text;
        for (const char* a : {"1", "21.210000", "-1.500000", "1000000", "4294967296", "0.990000",
                              "2000000.010000", "101.010000"}) {
          for (const char* system : {"es-mx", "en-uk", "no-no", "ru-ru"}) {
            tts_say_money(0, variant, &text, a, system, vocab);
            s->add(text);
          }
        }
      };
    };
    // One row for each type and variant, because es_mx_slot_vocabulary takes both and the lists
    // may differ. VAR_WORD and VAR_WAV have no list of their own and are checked at the end.
    const struct {
      int32_t type;
      int32_t variant;
      std::function<void(Sweep*)> sweep;
    } slots[] = {
        {VAR_DIGITS, 0,
         [](Sweep* s) {
           std::string text;
           tts_say_digits(0, 0, &text, "+-0123456789");
           s->add(text);
         }},
        {VAR_SPELL, 0, spelling(0)},
        {VAR_SPELL, 1, spelling(1)},
        {VAR_DATE, 0, dates(0)},
        {VAR_DATE, 1, dates(1)},
        {VAR_TIME, 0, times(0)},
        {VAR_TIME, 1, times(1)},
        {VAR_ANNOUNCE, 0, [vocab](Sweep* s) { sweep_announcements(s, vocab); }},
        {VAR_FLOAT, 0,
         [vocab](Sweep* s) {
           std::string text;
           // The whole part of the last value is just past 32 bits.
           for (const char* d : {"3.14159", "-0.05", "+1.1", "21.21", "4294967296.1"}) {
             tts_say_decimal(0, 0, &text, d, vocab);
             s->add(text);
           }
         }},
        {VAR_MONEY, 0, money(0)},
        {VAR_MONEY, 1, money(1)},
        {VAR_NUMBER_ES_F, 0, numbers(VAR_NUMBER_ES_F)},
        {VAR_NUMBER_ES_M, 0, numbers(VAR_NUMBER_ES_M)},
        {VAR_NUMBER_ES_T, 0, numbers(VAR_NUMBER_ES_T)},
        {VAR_NUMERAL_ES_F, 0, numbers(VAR_NUMERAL_ES_F)},
        {VAR_NUMERAL_ES_M, 0, numbers(VAR_NUMERAL_ES_M)},
    };
    std::set<std::string> all;
    for (const auto& slot : slots) {
      const std::vector<std::string> v = es_mx_slot_vocabulary(slot.type, slot.variant, vocab);
      const std::set<std::string> own(v.begin(), v.end());
      EXPECT_EQ(own.size(), v.size()) << slot.type << " lists a name twice";
      Sweep s;
      slot.sweep(&s);
      for (const std::string& name : s.emitted()) {
        // Checks one direction only: a slot may list names that its sweep does not reach.
        EXPECT_EQ(own.count(name), 1u) << "slot " << slot.type << "|" << slot.variant << " emits "
                                       << name << " outside its vocabulary";
      }
      // Joins the listed names, not the emitted ones, so the comparison below does not depend on
      // how thorough the sweeps are.
      all.insert(own.begin(), own.end());
    }
    // Fails both when a name belongs to no slot and when a slot lists a name the vocabulary lacks.
    EXPECT_EQ(all, vocabulary_set(vocab));
  }
  EXPECT_TRUE(es_mx_slot_vocabulary(VAR_WORD, 0).empty());
  EXPECT_TRUE(es_mx_slot_vocabulary(VAR_WAV, 0, Vocabulary::ES_MX_2).empty());
}

}  // namespace

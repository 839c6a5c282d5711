// The US English pack's rules, message by message and type by type: what packs/en-us says, in
// words (each prompt's transcript, or its contents description), with the clock fixed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>

#include "audio/prompt_loader.h"
#include "engine/composer.h"
#include "engine/language_registry.h"
#include "engine/request.h"
#include "explain/explain.h"
#include "langpack/language_reader.h"
#include "langpack/language_table.h"
#include "pack_build/pack_test_util.h"

namespace {

// Noon UTC of Sunday 3 January 2027.
constexpr int64_t SUN_3_JAN_2027 = 1798977600;

// A message, the locale it is asked with and the sentence it must give. said() turns the first two
// into words, and the test over ROWS compares them with the third.
struct Row {
  const char* message;
  const char* lsn;
  const char* words;
};

// clang-format off
constexpr Row ROWS[] = {
    // Mailbox announcements.
    {"MENSAJES 2|1|3", "en-us", "you have two new messages one of which is urgent and three saved messages"},
    {"MENSAJES 1|0|0", "en-us", "you have one new message"},
    {"MENSAJES 2|2|0", "en-us", "you have two urgent messages"},
    {"MENSAJES 0|0|0", "en-us", "you have no messages"},
    {"MENSAJES 0|0|1|1|0|0|2", "en-us", "you have one saved message you have one new fax you have two saved recorded calls"},
    // Money, at home and in a locale's currency.
    {"SALDO 12.50", "en-us", "Your balance is twelve dollars and fifty cents"},
    {"SALDO 1", "en-us", "Your balance is one dollar"},
    {"SALDO 0.50", "en-us", "Your balance is fifty cents"},
    {"SALDO -1250.01", "en-us", "Your balance is minus one thousand two hundred fifty dollars and one cent"},
    {"DIVISA 2.50", "en-uk", "Your balance in foreign currency is two pounds and fifty pence"},
    {"DIVISA 1.01", "en-uk", "Your balance in foreign currency is one pound and one penny"},
    {"DIVISA 3", "es-mx", "Your balance in foreign currency is three pesos"},
    {"DIVISA 3", "en-us", "Your balance in foreign currency is three dollars"},
    // Dates.
    {"CITA 1/4/2027", "en-us", "Your appointment is tomorrow"},
    {"CITA 1/3/2027", "en-us", "Your appointment is today"},
    {"CITA 1/2/2027", "en-us", "Your appointment is yesterday"},
    {"CITA 12/29/2026", "en-us", "Your appointment is Tuesday December twenty ninth twenty twenty six"},
    {"CITA 3/15/2027", "en-us", "Your appointment is March fifteenth"},
    {"VENCIMIENTO 3/15/2026", "en-us", "Your payment is due on March fifteenth twenty twenty six"},
    {"VENCIMIENTO 1/3/2027", "en-us", "Your payment is due on January third twenty twenty seven"},
    {"VENCIMIENTO 7/1/2005", "en-us", "Your payment is due on July first two thousand five"},
    // Clock times and durations.
    {"HORA 13:05", "en-us", "Time of the call: one oh five p.m."},
    {"HORA 12:00", "en-us", "Time of the call: twelve noon"},
    {"HORA 0:00", "en-us", "Time of the call: midnight"},
    {"HORA 9:45", "en-us", "Time of the call: nine forty five a.m."},
    {"DURACION 1:21", "en-us", "Length of the call: one hour and twenty one minutes"},
    {"DURACION 2:00", "en-us", "Length of the call: two hours"},
    {"DURACION 0:01", "en-us", "Length of the call: one minute"},
    // Digits, with the pause after each, and spelling.
    {"LLAMADA 1 \"Ana Lu\"", "en-us", "You have a call from number one from a n a space l u"},
    {"LLAMADA 12 \"O'Neil\"", "en-us", "You have a call from number one two from o apostrophe n e i l"},
    {"NIP 4821", "en-us", "Your PIN is four eight two one"},
    // Web addresses.
    {"WEB www.example.com", "en-us", "Visit our website at w w w dot e x a m p l e dot com"},
    {"WEB ana@my-site.org", "en-us", "Visit our website at a n a at m y dash s i t e dot org"},
    // Counts and places.
    {"PERDIDAS 1", "en-us", "You have one missed call"},
    {"PERDIDAS 21", "en-us", "You have twenty one missed calls"},
    {"MINUTOS 120", "en-us", "You have one hundred twenty minutes of airtime left"},
    {"OPCION 3", "en-us", "To continue, press three"},
    {"TURNO 21", "en-us", "Your call is the twenty first in line"},
    {"PEDIDO 100", "en-us", "Your order is the one hundredth on the list"},
    // Percentages.
    {"TASA 4.5", "en-us", "The interest rate is four point five percent"},
    {"TASA 12", "en-us", "The interest rate is twelve percent"},
    // Rules of recordings only, words naming recordings, and the fallback.
    {"MENU_PRINCIPAL", "en-us", "For sales press one. For technical support press two. For billing press three."},
    {"MENU ventas", "en-us", "You chose sales"},
    {"AUDIO p_welcome.wav", "en-us", "Welcome to the voice portal."},
    {"BIENVENIDA", "en-us", "Welcome to the voice portal."},
    {"hello", "en-us", "We're sorry. Please try your call again later."},
};
// clang-format on

class EnUsRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected dates need the fixed clock to fall on 3 January in local time too. In a zone at
    // UTC+13 that same moment is already 4 January, the date the table calls "tomorrow". tzset
    // makes the C library take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    dir_ = pack_test_source_dir() + "/packs/en-us/";
    tts_clear_languages(languages_);
    // The language is stored under id 1, the number that the requests, lookup_contents and
    // tts_get_rules below use to find it.
    ASSERT_TRUE(tts_load_language(log_, languages_, dir_ + "rules.txt", dir_ + "contents.txt", 1, 1,
                                  PackFileForm::PLAIN));
    std::string err;
    ASSERT_TRUE(explain_read_transcripts(dir_ + "transcripts.txt", &transcripts_, &err)) << err;
  }
  void TearDown() override { tts_clear_languages(languages_); }

  // What a message says in mode 0: every prompt's words, the digit pause left out.
  std::string said(const Row& row) {
    Request request(log_, languages_, row.message, 1, 0, row.lsn);
    // The language is set to English by hand, so row.lsn can name another locale without changing
    // the words: "DIVISA 3" with es-mx gives "three pesos", not a Spanish sentence.
    request.language = &tts_find_language("en-us");
    request.clock = [] { return SUN_3_JAN_2027; };
    PromptList list;
    request.translate(&list);
    std::string out;
    for (const std::string& entry : list) {
      const std::string name = tts_prompt_base_name(entry);
      // The whole entry is compared here, not its base name. Without this skip the pause after
      // each digit would be looked up as a prompt with words.
      if (entry == silence_prompt()) continue;
      const auto t = transcripts_.find(name);
      // The transcript wins, and the contents description stands in only for a prompt without one.
      // Transcripts are keyed by the bare name and contents by the file name, hence the added
      // ".wav".
      const std::string words =
          t != transcripts_.end() ? t->second
                                  : std::string(lookup_contents(languages_, 1, name + ".wav"));
      // An empty text would otherwise show only as a stray space in the sentence. This failure
      // names the prompt, and the loop goes on to the rest.
      EXPECT_FALSE(words.empty()) << row.message << ": prompt " << name << " has no text";
      out += (out.empty() ? "" : " ") + words;
    }
    return out;
  }

  std::string dir_;
  std::map<std::string, std::string> transcripts_;
  Log log_;
  LanguageTable languages_;
};

// CITA rows depend on the fixed clock: 1/4/2027 is "tomorrow", 3/15/2027 falls in the clock's year
// and is said without it, and 12/29/2026 is said with weekday and year. VENCIMIENTO ignores
// nearness: 1/3/2027, the clock's own day, is still read in full.
TEST_F(EnUsRules, EveryMessageTypeSaysWhatItShould) {
  for (const Row& row : ROWS) EXPECT_EQ(said(row), row.words) << row.message << " " << row.lsn;
}

// The pack answers every message of the Spanish pack: the same rule names and slots.
TEST_F(EnUsRules, TheSpanishPacksKeywordsAndSlots) {
  // This must be a copy, since the table is cleared next and the Spanish pack is loaded under the
  // same id 1. The Spanish list can be a reference because the table is not changed after that
  // load.
  const RuleList english = tts_get_rules(languages_, 1);
  tts_clear_languages(languages_);
  const std::string es = pack_test_source_dir() + "/packs/es-mx/";
  ASSERT_TRUE(tts_load_language(log_, languages_, es + "rules.txt", es + "contents.txt", 1, 0,
                                PackFileForm::PLAIN));
  const RuleList& spanish = tts_get_rules(languages_, 1);
  // Rules are compared by position, so their order must match as well as their names. Equal sizes
  // are asserted first, here and for the slots, because the loops index the English lists with
  // Spanish bounds.
  ASSERT_EQ(english.size(), spanish.size());
  for (size_t i = 0; i < spanish.size(); ++i) {
    SCOPED_TRACE(spanish[i].name);
    EXPECT_EQ(english[i].name, spanish[i].name);
    ASSERT_EQ(english[i].slots.size(), spanish[i].slots.size());
    for (size_t k = 0; k < spanish[i].slots.size(); ++k) {
      EXPECT_EQ(english[i].slots[k].type, spanish[i].slots[k].type);
      EXPECT_EQ(english[i].slots[k].variant, spanish[i].slots[k].variant);
    }
  }
}

// Mode 1 gives the values' texts in English.
TEST_F(EnUsRules, TextForm) {
  // Values stay in written form here: 13:05 becomes "1:05" and "p.m.", and the PIN stays "48"
  // where mode 0 would say "four eight".
  struct Case {
    const char* message;
    PromptList texts;
  } cases[] = {
      {"HORA 13:05", {"Time of the call:", "1:05", "p.m."}},
      {"CITA 3/15/2026", {"Your appointment is", "March", "15,", "2026"}},
      {"NIP 48", {"Your PIN is", "48"}},
  };
  for (const Case& c : cases) {
    Request request(log_, languages_, c.message, 1, 1, "en-us");
    request.language = &tts_find_language("en-us");
    request.clock = [] { return SUN_3_JAN_2027; };
    PromptList list;
    request.translate(&list);
    // The lists are compared entry by entry, so the way a text is split counts too: "March", "15,"
    // and "2026" must come as three entries.
    EXPECT_EQ(list, c.texts) << c.message;
  }
}

}  // namespace

// Every variable type through a real run: a message selects a rule, the composer hands the slot
// to its verbaliser, the loader finds each prompt's recording, and the WAV data holds the
// recordings in speaking order. The pack has a recording for every prompt name the Spanish
// verbalisers can emit, so a name outside the vocabulary shows up as a missing recording.
#include <gtest/gtest.h>

#include <cstring>

#include <ctime>
#include <string>
#include <vector>

#include "engine/language_support.h"
#include "lang_es_mx/vocabulary.h"
#include "tests/pack_fixture.h"
#include "tests/proc_util.h"

namespace {

using Names = std::vector<std::string>;

// One rule per variable type and variant; no rule name occurs inside another message.
const std::vector<std::string> RULES = {
    "DIGITOS <VAR_DIGITS|0> : p_inicio.wav #1 p_fin.wav",
    "PALABRA <VAR_WORD|0> : #1",
    "SONIDO <VAR_WAV|0> : #1",
    "AVISO <VAR_ANNOUNCE|0> : #1",
    "HORACERO <VAR_TIME|0> : #1",
    "HORAUNO <VAR_TIME|1> : #1",
    "FECHACERO <VAR_DATE|0> : #1",
    "FECHAUNO <VAR_DATE|1> : #1",
    "DELETREOCERO <VAR_SPELL|0> : #1",
    "DELETREOUNO <VAR_SPELL|1> : #1",
    "DECIMAL <VAR_FLOAT|0> : #1",
    "DECIMALUNO <VAR_FLOAT|1> : #1",
    "DINERO <VAR_MONEY|0> : #1",
    "DINEROUNO <VAR_MONEY|1> : #1",
    "NUMF <VAR_NUMBER_ES_F> : #1",
    "NUMM <VAR_NUMBER_ES_M> : #1",
    "NUMT <VAR_NUMBER_ES_T> : #1",
    "ORDF <VAR_NUMERAL_ES_F> : #1",
    "ORDM <VAR_NUMERAL_ES_M> : #1",
    "LLAMADA <VAR_DIGITS|0> <VAR_SPELL|0> : p_tiene.wav p_llamada.wav/p_llamadas.wav/1 #1 "
    "p_de.wav #2",
};

// Descriptions for mode 1; "de" is also a prompt name of the vocabulary, so the run shows
// that the description, not the recording's name, reaches the loader.
const std::vector<std::string> CONTENTS = {
    "p_tiene.wav:Usted tiene",
    "p_llamada.wav:llamada",
    "p_llamadas.wav:llamadas",
    "p_de.wav:de",
};

// Recordings the rules name, besides the vocabulary.
const char* const RULE_RECORDINGS[] = {"p_inicio", "p_fin",      "p_hola", "p_tiene",
                                       "p_llamada", "p_llamadas", "p_de",   "menu"};

Names without_empty(Names names) {
  std::erase(names, std::string());
  return names;
}

class VariableTypesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : es_mx_prompt_vocabulary()) pack_.recording(name);
    for (const char* name : RULE_RECORDINGS) pack_.recording(name);
    pack_.write(RULES, CONTENTS);
  }
  SignedPack pack_;
};

// ---------------------------------------------------------------------------------------------
// Modes 0 and 2: every prompt found, spoken in order.

struct SpokenCase {
  const char* message;
  int mode;
  const char* language_system;
  const char* expected;  // prompt names separated by blanks
  const char* log = "";  // a text the console output must also hold
};

const SpokenCase SPOKEN_CASES[] = {
    // Digits: a pause after every digit in mode 0, the last one included; a sign is spoken.
    {"DIGITOS 1230", 0, "es-mx",
     "p_inicio T1 silence300 M2 silence300 M3 silence300 M0 silence300 p_fin"},
    {"DIGITOS -15", 0, "es-mx", "p_inicio M- silence300 T1 silence300 M5 silence300 p_fin"},
    // Mode 2: marked prompt names, no pauses, and recordings give empty entries (the contents
    // are not read).
    {"DIGITOS 1230", 2, "es-mx", "T1 M2 M3 M0"},
    {"LLAMADA 12 \"Ana Lu\"", 2, "es-mx", "T1 M2 a n a K_blank l u"},
    // A word is the name of a recording; a sound file name loads that recording.
    {"PALABRA menu", 0, "es-mx", "menu"},
    {"PALABRA menu", 2, "es-mx", "menu"},
    {"SONIDO p_hola.wav", 0, "es-mx", "p_hola"},
    // Announcements, the older three-field form with its warning.
    {"AVISO 2|1|3", 0, "es-mx",
     "you_have M2 new_M_plural messages T1 of_which_is_urgent and M3 messages saved_M_plural",
     "[WARN] WARNING !! Old type ANNOUNCE format."},
    {"AVISO 2|0|1|1|0|1|1", 0, "es-mx",
     "you_have M2 new_M_plural messages and M1 message saved_M_singular you_have M1 "
     "new_M_singular fax you_have F1 new_F_singular rec_call and F1 rec_call saved_F_singular"},
    {"AVISO 0|5|0|0|0|0|0", 0, "es-mx", "you_have_no_mess_fax_rec"},
    // Clock times (variant 0) and durations (variant 1).
    {"HORACERO 12:45", 0, "es-mx", "M12 y_long M40 and M5 pm"},
    {"HORACERO 13:01", 0, "es-mx", "F1 y_long T1 pm"},
    {"HORACERO 0:05", 0, "es-mx", "M12 y_long M5 am"},
    {"HORACERO 24:00", 0, "es-mx", "M12 am"},
    {"HORAUNO 1:01", 0, "es-mx", "F1 hour M1 minute"},
    {"HORAUNO 2:30", 0, "es-mx", "M2 hours M30 minutes"},
    // Dates far from the clock of the run: both variants read them in full.
    {"FECHACERO 12/25/2003", 0, "es-mx", "M25 de december del M2 M1000 M3"},
    {"FECHAUNO 12/25/2003", 0, "es-mx", "M25 de december del M2 M1000 M3"},
    {"FECHAUNO 12/31/1999", 0, "es-mx", "M30 and T1 de december del M1000 M900 M90 and M9"},
    {"FECHACERO 3/01/2004", 0, "es-mx", "T1_numeral de march del M2 M1000 M4"},
    {"FECHACERO 1/21/04", 0, "es-mx", "T21 de january del M4"},
    // Spelling; with variant 1 the web-address words, also inside other letters.
    {"DELETREOCERO \"Hi! A1-b\"", 0, "es-mx", "h i K_exc_mark K_blank a 1 K_dash b"},
    {"DELETREOCERO www", 0, "es-mx", "w w w"},
    {"DELETREOUNO WWW-Org_1", 0, "es-mx", "www K_dash org K_underscore 1"},
    {"DELETREOUNO network", 0, "es-mx", "net w o r k"},
    {"DELETREOUNO wwww", 0, "es-mx", "www w"},
    {"DELETREOUNO \"HTTP://becom.gov\"", 0, "es-mx",
     "http K_colon K_slash K_slash b e com K_period gov"},
    // Decimal numbers; an integer fills the slot too; form T whatever the variant.
    {"DECIMAL 3.05", 0, "es-mx", "M3 point M0 M5"},
    {"DECIMAL -2.25", 0, "es-mx", "minus M2 point M25"},
    {"DECIMAL 12", 0, "es-mx", "M12"},
    {"DECIMALUNO 21.21", 0, "es-mx", "T21 point T21"},
    // Money in es-mx: rounding to cents, carries, the negative word.
    {"DINERO 12.5", 0, "es-mx", "M12 cur1P M50 cur2P"},
    {"DINERO 0.125", 0, "es-mx", "M0 cur1P M13 cur2P"},
    {"DINERO 2.675", 0, "es-mx", "M2 cur1P M60 and M7 cur2P"},
    {"DINERO 9.999", 0, "es-mx", "M10 cur1P M0 cur2P"},
    {"DINERO -1.5", 0, "es-mx", "negative_balance M1 cur1S M50 cur2P"},
    {"DINERO 1", 0, "es-mx", "M1 cur1S"},
    {"DINERO 1000000", 0, "es-mx", "M1 M1,000,000 cur1P"},
    // The locale reading needs variant 1 and a name other than es-mx.
    {"DINERO 5", 0, "en-uk", "M5 cur1P"},
    {"DINEROUNO 1.01", 0, "es-mx", "M1 cur1S M1 cur2S"},
    {"DINEROUNO 1.01", 0, "en-uk", "F1 cur1S_en-uk M1 cur2S_en-uk"},
    {"DINEROUNO 1.01", 0, "ru-ru", "M1 cur1S_ru-ru F1 cur2S_ru-ru"},
    {"DINEROUNO 2.50", 0, "no-no", "M2 cur1P_no-no M50 cur2P_no-no"},
    // The five Spanish number types.
    {"NUMF 21", 0, "es-mx", "F21"},
    {"NUMF 1001", 0, "es-mx", "M1000 F1"},
    {"NUMM 31", 0, "es-mx", "M30 and M1"},
    {"NUMT -21", 0, "es-mx", "minus T21"},
    {"NUMT 2001000", 0, "es-mx", "M2 M1,000,000_plural M1000"},
    {"ORDF 345", 0, "es-mx", "F300 F45_numeral"},
    {"ORDF 3", 0, "es-mx", "F3_numeral"},
    {"ORDM 2005", 0, "es-mx", "M2 M1000 M5_numeral"},
    // Beyond 32 bits unsigned the number is read digit by digit, without pauses.
    {"NUMM 4294967296", 0, "es-mx", "M4 M2 M9 M4 M9 M6 M7 M2 M9 M6"},
};

TEST_F(VariableTypesRun, EveryTypeSpeaksItsPromptsInOrder) {
  for (const SpokenCase& c : SPOKEN_CASES) {
    SCOPED_TRACE(testing::Message() << "message «" << c.message << "», mode " << c.mode << ", "
                                    << c.language_system);
    const ProcResult r = pack_.run(c.message, c.mode, c.language_system);
    ASSERT_EQ(r.status, 1) << r.out << r.err;
    // Outside mode 0 a rule's recordings are contents texts, which are not read outside mode 1:
    // their empty entries are reported missing. Nothing else may be an error.
    std::string out = r.out;
    for (size_t p; (p = out.find("[ERR ] RAW item: [] is missing ...")) != std::string::npos;) {
      out.erase(p, std::strlen("[ERR ] RAW item: [] is missing ..."));
    }
    EXPECT_EQ(out.find("[ERR ]"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("NoMatch"), std::string::npos) << r.out;
    EXPECT_EQ(pack_.spoken(), prompt_text_names(c.expected));
    EXPECT_NE(r.out.find(c.log), std::string::npos) << r.out;
  }
}

// The LLAMADA rule of audio_run_test with a count of 1 speaks the first recording of its
// group.
TEST_F(VariableTypesRun, AlternativeFollowsTheCount) {
  ASSERT_EQ(pack_.run("LLAMADA 1 \"a\"").status, 1);
  EXPECT_EQ(pack_.spoken(), prompt_text_names("p_tiene p_llamada T1 silence300 p_de a"));
}

// ---------------------------------------------------------------------------------------------
// Mode 1: the prompt "names" are texts (contents descriptions, value texts, Spanish texts).
// Most have no recording: the loader reports each, the run still writes its sound and page.

struct TextCase {
  const char* message;
  const char* spoken;  // the texts that happen to be recordings
  Names missing;       // the other texts, in order
};

const TextCase TEXT_CASES[] = {
    {"LLAMADA 12 \"Ana Lu\"", "de", {"Usted tiene", "llamadas", "12", "Ana", "Lu"}},
    {"DIGITOS 1230", "", {"1230"}},
    {"HORACERO 12:05", "de", {"12:05", "la", "tarde"}},
    {"HORACERO 7:", "de", {"7:", "la", "manna"}},
    {"FECHAUNO 3/01/2004", "de de", {"01", "marzo", "2004"}},
    {"SONIDO p_hola.wav", "", {"*SYSNONE*p_hola"}},
    {"PALABRA menu", "menu", {}},
    {"DELETREOCERO abc", "", {"abc"}},
    {"NUMF 21", "", {"21"}},
    // "3" is also the spelled digit's prompt name.
    {"ORDF 3", "3", {}},
    // Announcements, decimals and money do not change with the mode: their bare names load.
    {"AVISO 1|0|0|0|0|0|0", "you_have M1 new_M_singular message", {}},
    {"DECIMAL 3.05", "M3 point M0 M5", {}},
    {"DINERO 12.5", "M12 cur1P M50 cur2P", {}},
};

TEST_F(VariableTypesRun, ModeOneTextsReachTheLoader) {
  for (const TextCase& c : TEXT_CASES) {
    SCOPED_TRACE(testing::Message() << "message «" << c.message << "», mode 1");
    const ProcResult r = pack_.run(c.message, 1);
    ASSERT_EQ(r.status, 1) << r.out << r.err;
    // Recordings without a description give empty entries; only the texts are compared.
    EXPECT_EQ(without_empty(SignedPack::missing(r)), c.missing) << r.out;
    EXPECT_EQ(pack_.spoken(), prompt_text_names(c.spoken));
    EXPECT_NE(read_text_file(pack_.page_path()).find("Sound file was succesfully created."),
              std::string::npos);
  }
}

// When no text of the list has a recording, the sound is the header alone.
TEST_F(VariableTypesRun, ModeOneWithNothingFoundWritesAnEmptySound) {
  const ProcResult r = pack_.run("NUMT 77", 1);
  ASSERT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("[ERR ] RAW item: [77] is missing ...\n"), std::string::npos) << r.out;
  EXPECT_EQ(read_text_file(pack_.sound_path()).size(), SignedPack::WAV_HEADER);
  EXPECT_NE(read_text_file(pack_.page_path()).find("Sound file was succesfully created."),
            std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Dates near the clock of the run (the run reads the real clock in UTC).

const char* const MONTHS[] = {"january", "february", "march",     "april",   "may",      "june",
                              "july",    "august",   "september", "october", "november", "december"};
const char* const WEEKDAYS[] = {"sunday",   "monday", "tuesday", "wednesday",
                                "thursday", "friday", "saturday"};

// 1 to 99 in form T, as days and the last two digits of a year are read.
Names form_t_below_100(int n) {
  if (n == 0) return {};
  if (n == 1) return {"T1"};
  if (n == 21) return {"T21"};
  if (n < 30) return {"M" + std::to_string(n)};
  Names out = {"M" + std::to_string(n / 10 * 10)};
  if (n % 10 == 1) out.insert(out.end(), {"and", "T1"});
  if (n % 10 > 1) out.insert(out.end(), {"and", "M" + std::to_string(n % 10)});
  return out;
}

// A year of this century in form T.
Names year_names(int year) {
  Names out = {"M2", "M1000"};
  for (const std::string& n : form_t_below_100(year - 2000)) out.push_back(n);
  return out;
}

struct Day {
  int year, month, day, weekday;
};

Day utc_day(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

std::string date_word(const Day& d) {
  return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

// The full reading: day, de, month and, when asked, del and the year.
Names full_date(const Day& d, bool with_year) {
  Names out = d.day == 1 ? Names{"T1_numeral"} : form_t_below_100(d.day);
  out.insert(out.end(), {"de", MONTHS[d.month - 1]});
  if (with_year) {
    out.push_back("del");
    for (const std::string& n : year_names(d.year)) out.push_back(n);
  }
  return out;
}

TEST_F(VariableTypesRun, DatesNearTodayAreRelative) {
  // A run that straddles midnight is repeated once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::time_t now = std::time(nullptr);
    const Day today = utc_day(now);
    ASSERT_GE(today.year, 2000);
    ASSERT_LT(today.year, 2100);
    struct Case {
      std::string message;
      Names expected;
    };
    std::vector<Case> cases;
    for (int offset : {1, 0, -1, -3, -6, -7, 2}) {
      const Day d = utc_day(now + offset * 86400);
      const bool other_year = d.year != today.year;
      Names expected;
      if (offset == 1) expected = {"tomorrow"};
      if (offset == 0) expected = {"today"};
      if (offset == -1) expected = {"yesterday"};
      if (offset >= -6 && offset <= -2) expected = {WEEKDAYS[d.weekday]};
      if (offset >= 2 || offset <= -2) {
        for (const std::string& n : full_date(d, other_year)) expected.push_back(n);
      }
      cases.push_back({"FECHACERO " + date_word(d), expected});
    }
    // Variant 1 reads today in full, the current year included.
    cases.push_back({"FECHAUNO " + date_word(today), full_date(today, true)});

    std::vector<Names> got;
    for (const Case& c : cases) {
      const ProcResult r = pack_.run(c.message);
      ASSERT_EQ(r.status, 1) << r.out;
      got.push_back(pack_.spoken());
    }
    if (utc_day(std::time(nullptr)).day != today.day) continue;
    for (size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(got[i], cases[i].expected) << "message «" << cases[i].message << "»";
    }
    return;
  }
  ADD_FAILURE() << "the day changed during both attempts";
}

}  // namespace

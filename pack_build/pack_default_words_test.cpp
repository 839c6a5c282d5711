// The default pack as a caller hears it: each message of its rules, read in the pack's own
// vocabulary, as the words of the transcripts its prompts are spoken from (the digit pause left
// out). A table per message type, with the edge values that a listener would catch.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "audio/prompt_loader.h"
#include "engine/testing/translate_testing.h"
#include "langpack/language_reader.h"
#include "langpack/language_table.h"
#include "pack_build/pack_sources.h"
#include "pack_build/pack_test_util.h"

namespace {

// Translates messages with the es-mx pack's own rules and compares the outcome, as one line of
// words, with tables of expected sentences. The fixture reads the same directory in two ways: as
// pack sources, for the vocabulary and transcripts, and as a language, for the rules. Each test
// hands its table to expect_words, which puts every message through words(). An empty expectation
// means that nothing is said at all, not even the message's fixed opening words.
struct Row {
  const char* message;
  const char* words;
};

class DefaultPackWords : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = pack_test_source_dir() + "/packs/es-mx/";
    std::string error;
    ASSERT_TRUE(pack_load_sources(dir_, &sources_, &error)) << error;
    // The expected sentences are written for this vocabulary, and words() passes on whatever the
    // settings hold, so a changed setting stops here instead of as many wrong sentences.
    ASSERT_EQ(sources_.settings.vocabulary, Vocabulary::ES_MX_2);
    ASSERT_TRUE(tts_load_language(log_, languages_, dir_ + "rules.txt", dir_ + "contents.txt", 1, 0,
                                  PackFileForm::PLAIN));
  }

  // The words a message is spoken with; "[name]" for a prompt without a transcript.
  std::string words(const std::string& message, const std::string& lsn) const {
    std::string said;
    const auto vocabulary = static_cast<int32_t>(sources_.settings.vocabulary);
    const PromptList list = tts_translate(log_, languages_, message, 1, 0, lsn, vocabulary);
    for (const std::string& entry : list) {
      const std::string name = tts_prompt_base_name(entry);
      Transcript from_contents;
      const Transcript* t = pack_transcript_of(sources_, name, &from_contents);
      // Zero or more marks a silent prompt, so a spoken transcript must hold a negative
      // silence_ms. Skipping before the separator is added keeps a pause from leaving a double
      // space.
      if (t != nullptr && t->silence_ms >= 0) continue;
      said += said.empty() ? "" : " ";
      said += t != nullptr ? t->text : "[" + name + "]";
    }
    return said;
  }

  void expect_words(std::span<const Row> rows, const std::string& lsn = "es-mx") const {
    for (const Row& row : rows) EXPECT_EQ(words(row.message, lsn), row.words) << row.message;
  }

  std::string dir_;
  PackSources sources_;
  mutable Log log_;  // words() translates from a const test
  LanguageTable languages_;
};

// A zero part is dropped unless the whole amount is zero: 1.00 has no centavos and 0.50 no pesos,
// but 0 is "cero pesos". 2.675 must round up to 68 centavos, though the nearest double lies just
// below it and would give 67. 4294967296 is 2^32, one more than 32 bits hold.
TEST_F(DefaultPackWords, Money) {
  const Row pesos[] = {
      {"SALDO 1250.50", "Su saldo es de mil doscientos cincuenta pesos con cincuenta centavos"},
      {"SALDO 1.00", "Su saldo es de un peso"},
      {"SALDO 0.50", "Su saldo es de cincuenta centavos"},
      {"SALDO 0", "Su saldo es de cero pesos"},
      {"SALDO 0.01", "Su saldo es de un centavo"},
      {"SALDO 21.21", "Su saldo es de veintiún pesos con veintiún centavos"},
      {"SALDO -150.75", "Su saldo es de menos ciento cincuenta pesos con setenta y cinco centavos"},
      {"SALDO 2.675", "Su saldo es de dos pesos con sesenta y ocho centavos"},
      {"SALDO 1000000", "Su saldo es de un millón de pesos"},
      {"SALDO 4294967296",
       "Su saldo es de cuatro mil doscientos noventa y cuatro millones novecientos sesenta y "
       "siete mil doscientos noventa y seis pesos"},
  };
  expect_words(pesos);
  // The locale changes the currency while the words stay Spanish. Number words follow the gender
  // of the unit: "una libra" but "un penique", "doscientas libras".
  const Row pounds[] = {
      {"DIVISA 1.01", "Su saldo en moneda extranjera es de una libra con un penique"},
      {"DIVISA 200.10", "Su saldo en moneda extranjera es de doscientas libras con diez peniques"},
  };
  expect_words(pounds, "en-uk");
}

// HORA is a time of day, so 25:00 silences the whole message. DURACION is hours and minutes, and a
// zero part is dropped unless both are zero. Hours are feminine and minutes masculine: 21:01 gives
// "veintiuna horas" and "un minuto".
TEST_F(DefaultPackWords, TimesAndDurations) {
  const Row rows[] = {
      {"HORA 13:05", "Hora de la llamada: una y cinco de la tarde"},
      {"HORA 23:59", "Hora de la llamada: once y cincuenta y nueve de la noche"},
      {"HORA 0:00", "Hora de la llamada: doce de la noche"},
      {"HORA 12:30", "Hora de la llamada: doce y treinta del mediodía"},
      {"HORA 25:00", ""},
      {"DURACION 0:05", "Duración de la llamada: cinco minutos"},
      {"DURACION 1:00", "Duración de la llamada: una hora"},
      {"DURACION 1:21", "Duración de la llamada: una hora y veintiún minutos"},
      {"DURACION 0:00", "Duración de la llamada: cero minutos"},
      {"DURACION 21:01", "Duración de la llamada: veintiuna horas y un minuto"},
  };
  expect_words(rows);
}

// Counts accept negatives, and -1 still takes the singular: "Le queda menos un minuto". Ordinals
// have no form for 0 or -1, so those messages say nothing. TURNO is feminine ("milésima") and
// PEDIDO masculine ("millonésimo").
TEST_F(DefaultPackWords, CountsAndOrdinals) {
  const Row rows[] = {
      {"PERDIDAS 1000000", "Tiene un millón de llamadas perdidas"},
      {"PERDIDAS 200", "Tiene doscientas llamadas perdidas"},
      {"MINUTOS 2000000", "Le quedan dos millones de minutos de tiempo aire"},
      {"MINUTOS 21", "Le quedan veintiún minutos de tiempo aire"},
      {"MINUTOS -1", "Le queda menos un minuto de tiempo aire"},
      {"PERDIDAS -1", "Tiene menos una llamada perdida"},
      {"OPCION 21", "Para continuar, marque el veintiuno"},
      {"TURNO 1000", "Su llamada es la milésima en la fila de espera"},
      {"TURNO 21", "Su llamada es la vigésima primera en la fila de espera"},
      {"PEDIDO 2005", "Su pedido es el dos milésimo quinto de la lista"},
      {"PEDIDO 1000000", "Su pedido es el millonésimo de la lista"},
      {"PEDIDO 0", ""},
      {"TURNO -1", ""},
  };
  expect_words(rows);
}

// Dates are written month/day/year. Day 1 is "primero" and the others are plain numbers. A
// two-digit year is read as written, with no century added: 04 is "cero cuatro".
TEST_F(DefaultPackWords, Dates) {
  const Row rows[] = {
      {"VENCIMIENTO 12/31/1999",
       "Su pago vence el treinta y uno de diciembre de mil novecientos noventa y nueve"},
      {"VENCIMIENTO 3/15/2026", "Su pago vence el quince de marzo del dos mil veintiséis"},
      {"VENCIMIENTO 3/1/2026", "Su pago vence el primero de marzo del dos mil veintiséis"},
      {"VENCIMIENTO 3/10/04", "Su pago vence el diez de marzo del cero cuatro"},
      {"VENCIMIENTO 6/30/99", "Su pago vence el treinta de junio del noventa y nueve"},
  };
  expect_words(rows);
}

TEST_F(DefaultPackWords, CallerAndPin) {
  const Row rows[] = {
      {"LLAMADA 5512 \"Ana\"",
       "Tiene una llamada del número cinco cinco uno dos de parte de a ene a"},
      {"LLAMADA 1 \"Ana\"", "Tiene una llamada del número uno de parte de a ene a"},
      {"NIP 48", "Su nip es cuatro ocho"},
  };
  expect_words(rows);
}

// The name bytes come in two encodings: \xC3\xA7 is a UTF-8 c with cedilla, read as a plain c, and
// \xF1 is a single Latin-1 byte, read as "eñe". That literal is split before the "a" because a hex
// escape takes in every hex digit that follows, and "a" is one.
TEST_F(DefaultPackWords, WebAddressesAndSpelling) {
  const Row rows[] = {
      {"WEB www.bancomer.com.mx",
       "Visite nuestro sitio en internet: triple doble u punto be grande a ene ce o eme e erre "
       "punto com punto eme equis"},
      {"WEB www.sat.gob.mx",
       "Visite nuestro sitio en internet: triple doble u punto ese a te punto gob punto eme equis"},
      {"LLAMADA 1 \"Fran\xC3\xA7oise\"",
       "Tiene una llamada del número uno de parte de efe erre a ene ce o i ese e"},
      {"LLAMADA 1 \"Pe\xF1" "a\"", "Tiene una llamada del número uno de parte de pe e eñe a"},
  };
  expect_words(rows);
}

// The fields are new, urgent and saved messages, then new and saved faxes, then new and saved
// recorded calls. Urgent ones are counted among the new, so 0|1|1 contradicts itself and says
// nothing. So does 2147483648, one above the largest signed 32-bit number.
TEST_F(DefaultPackWords, Mailbox) {
  const Row rows[] = {
      {"MENSAJES 2|1|3",
       "Tiene dos mensajes nuevos uno de los cuales es urgente y tres mensajes guardados"},
      {"MENSAJES 1|0|0", "Tiene un mensaje nuevo"},
      {"MENSAJES 1000000|0|0", "Tiene un millón de mensajes nuevos"},
      {"MENSAJES 0|0|0|2|1|0|0", "Tiene dos faxes nuevos y un fax guardado"},
      {"MENSAJES 0|0|0|0|0|1|0", "Tiene una llamada grabada nueva"},
      {"MENSAJES 0|0|0", "No tiene mensajes, faxes ni llamadas grabadas."},
      {"MENSAJES 3000000|2000000|0",
       "Tiene tres millones de mensajes nuevos dos millones de los cuales son urgentes"},
      {"MENSAJES 0|1|1", ""},
      {"MENSAJES 2147483648|0|0", ""},
  };
  expect_words(rows);
}

// The whole part is read as one number and the decimals digit by digit, without rounding and with
// leading zeros kept: 0.05 is "cero punto cero cinco".
TEST_F(DefaultPackWords, Percentages) {
  const Row rows[] = {
      {"TASA 3.5", "La tasa de interés es de tres punto cinco por ciento"},
      {"TASA 0.05", "La tasa de interés es de cero punto cero cinco por ciento"},
      {"TASA 3.14159",
       "La tasa de interés es de tres punto uno cuatro uno cinco nueve por ciento"},
      {"TASA 2147483647.2147483647",
       "La tasa de interés es de dos mil ciento cuarenta y siete millones cuatrocientos ochenta "
       "y tres mil seiscientos cuarenta y siete punto dos uno cuatro siete cuatro ocho tres seis "
       "cuatro siete por ciento"},
  };
  expect_words(rows);
}

}  // namespace

// The default pack's rules, message by message: what each rule of packs/es-mx says, as the
// default pack's table in docs/packs.md shows it.
#include <gtest/gtest.h>

#include "audio/prompt_loader.h"
#include "engine/testing/translate_testing.h"
#include "langpack/language_reader.h"
#include "langpack/language_table.h"
#include "pack_build/pack_test_util.h"

namespace {

// Loads the rules and contents of packs/es-mx once, then translates the message of each row and
// compares the resulting prompts, in order, with the row's expected list. All rows share one
// language table and one log, so the load has to succeed before the loop starts. A new case needs
// only a new row.
struct Row {
  const char* message;
  // Passed to the translation with the message: the "en-uk" row expects currency prompts ending in
  // _en-uk, while the "es-mx" balance row expects cur1P and cur2P bare.
  const char* lsn;
  const char* prompts;  // base names, blank-separated
};

// Several rows pin down a choice between forms: PERDIDAS 1 takes the singular p_llamada_perdida
// and 21 the plural, and MINUTOS changes its verb as well. VENCIMIENTO 3/15/2026 shows that the
// month is read first, since 15 can only be the day.
constexpr Row ROWS[] = {
    {"MENSAJES 2|1|3", "es-mx",
     "you_have M2 new_M_plural messages T1 of_which_is_urgent and M3 messages saved_M_plural"},
    {"MENSAJES 0|0|0|0|0|1|0", "es-mx", "you_have F1 new_F_singular rec_call"},
    {"SALDO 1250.50", "es-mx", "p_su_saldo_es M1000 M200 M50 cur1P M50 cur2P"},
    {"DIVISA 1.01", "en-uk", "p_saldo_en_divisa F1 cur1S_en-uk M1 cur2S_en-uk"},
    {"CITA 3/3/2004", "es-mx", "p_fecha_de_su_cita M3 de march del M2 M1000 M4"},
    {"VENCIMIENTO 3/15/2026", "es-mx", "p_su_pago_vence_el M15 de march del M2 M1000 M26"},
    {"HORA 13:05", "es-mx", "p_hora_de_la_llamada F1 y_long M5 pm"},
    {"DURACION 1:21", "es-mx", "p_duracion_de_la_llamada F1 hour M21 minutes"},
    {"LLAMADA 1 \"Ana\"", "es-mx", "p_tiene p_llamada T1 silence300 p_de a n a"},
    {"NIP 48", "es-mx", "p_su_nip_es M4 silence300 M8 silence300"},
    {"WEB www.ab.com", "es-mx", "p_visite_nuestro_sitio www K_period a b K_period com"},
    {"PERDIDAS 21", "es-mx", "p_tiene F21 p_llamadas_perdidas"},
    {"PERDIDAS 1", "es-mx", "p_tiene F1 p_llamada_perdida"},
    {"MINUTOS 1", "es-mx", "p_le_queda M1 p_minuto_de_tiempo_aire"},
    {"MINUTOS 21", "es-mx", "p_le_quedan M21 p_minutos_de_tiempo_aire"},
    {"OPCION 1", "es-mx", "p_para_continuar_marque_el T1"},
    {"TURNO 3", "es-mx", "p_su_llamada_es_la F3_numeral p_en_la_fila"},
    {"PEDIDO 1", "es-mx", "p_su_pedido_es_el M1_numeral p_de_la_lista"},
    {"TASA 3.5", "es-mx", "p_la_tasa_de_interes_es_de M3 point M5 p_por_ciento"},
    {"MENU_PRINCIPAL", "es-mx",
     "p_para ventas p_marque_uno p_para soporte p_marque_dos p_para facturacion p_marque_tres"},
    {"MENU ventas", "es-mx", "p_usted_eligio ventas"},
    {"AUDIO p_bienvenida.wav", "es-mx", "p_bienvenida"},
    {"BIENVENIDA", "es-mx", "p_bienvenida"},
    {"hola", "es-mx", "p_lo_sentimos"},
};

TEST(DefaultRules, EveryRuleSaysWhatItShould) {
  const std::string dir = pack_test_source_dir() + "/packs/es-mx/";
  LanguageTable languages;
  Log log;
  // The pack's sources are plain text, so the form is given explicitly. A failed load stops the
  // test here, before every row fails for the same reason.
  ASSERT_TRUE(tts_load_language(log, languages, dir + "rules.txt", dir + "contents.txt", 1, 0,
                                PackFileForm::PLAIN));
  for (const Row& row : ROWS) {
    std::string said;
    for (const std::string& entry : tts_translate(log, languages, row.message, 1, 0, row.lsn)) {
      // The blank goes in only between names, so the joined text matches a row exactly, and an
      // empty translation gives an empty string.
      said += (said.empty() ? "" : " ") + tts_prompt_base_name(entry);
    }
    // EXPECT lets the remaining rows run after a mismatch, and the message printed tells which row
    // failed.
    EXPECT_EQ(said, row.prompts) << row.message;
  }
}

}  // namespace

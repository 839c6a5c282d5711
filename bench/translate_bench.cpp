// translate on a typical mailbox message, over a pack of 5000 rules and one of 50. Rule
// selection scans the list once per request; the generated names share the keywords of the
// real rules ("LLAMADA_URGENTE_0042" holds "LLAMADA"), so the loader's placement puts the
// selected rule after every longer name that holds its keyword.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "config/log.h"
#include "engine/testing/translate_testing.h"
#include "langpack/language_table.h"
#include "langpack/testing/rule_testing.h"

namespace {

constexpr int32_t BENCH_LANGUAGE = 1;
constexpr const char* MESSAGE = "LLAMADA 12 \"Ana Lu\"";

const char* const KEYWORDS[] = {"SALDO", "MENSAJE", "LLAMADA", "FECHA", "HORA", "AVISO",
                                "BUZON", "PAGO",  "CUENTA",  "FAX",   "CITA", "RECARGA"};
const char* const QUALIFIERS[] = {"NUEVO", "GUARDADO", "URGENTE", "PENDIENTE", "VENCIDO",
                                  "DIARIO", "SEMANAL", "MENSUAL"};
const char* const RIGHT_SIDES[] = {
    "p_tiene.wav #1 p_mensajes.wav",
    "p_su_saldo.wav #1",
    "p_el_dia.wav #1 p_a_las.wav #2",
    "p_usted.wav p_tiene.wav #1",
};
const char* const LEFT_SLOTS[] = {"<VAR_NUMBER_ES_M|0>", "<VAR_MONEY|0>", "<VAR_DATE|0> <VAR_TIME|0>",
                                  "<VAR_ANNOUNCE|0>"};

// A pack of `count` rules: the plain keywords, generated rules named keyword_qualifier_number,
// and last the LLAMADA rule of the message. Read last and held by no other name, it is placed
// at the end of the list, so selection tests every other name first (the worst case).
void load_pack(LanguageTable& languages, int count) {
  tts_clear_languages(languages);
  RuleList rules;
  for (const char* k : KEYWORDS) {
    if (static_cast<int>(rules.size()) >= count - 1) break;
    if (std::string(k) == "LLAMADA") continue;
    tts_parse_rule(std::string(k) + " <VAR_NUMBER_ES_M|0> : p_" + k + ".wav #1", &rules);
  }
  for (int i = 0; static_cast<int>(rules.size()) < count - 1; ++i) {
    const size_t shape = static_cast<size_t>(i) % 4;
    char name[64];
    std::snprintf(name, sizeof name, "%s_%s_%04d", KEYWORDS[i % 12], QUALIFIERS[(i / 12) % 8], i);
    tts_parse_rule(std::string(name) + " " + LEFT_SLOTS[shape] + " : " + RIGHT_SIDES[shape],
                   &rules);
  }
  tts_parse_rule(
      "LLAMADA <VAR_DIGITS|0> <VAR_SPELL|0> : p_tiene.wav p_llamada.wav/p_llamadas.wav/1 #1 "
      "p_de.wav #2",
      &rules);
  languages.default_rule_index = -1;
  Language language;
  language.id = BENCH_LANGUAGE;
  language.rules = std::move(rules);
  tts_append_language(languages, std::move(language));
}

void BM_Translate(benchmark::State& state) {
  Log quiet;
  quiet.level = -1;
  LanguageTable languages;
  load_pack(languages, static_cast<int>(state.range(0)));
  size_t entries = 0;
  for (auto _ : state) {
    PromptList list = tts_translate(quiet, languages, MESSAGE, BENCH_LANGUAGE, 0, "es-mx");
    entries = list.size();
    benchmark::DoNotOptimize(list);
  }
  const RuleList& rules = tts_get_rules(languages, BENCH_LANGUAGE);
  state.counters["rules"] = static_cast<double>(rules.size());
  state.counters["selected_at"] = static_cast<double>(rules.size()) - 1;
  if (rules.empty() || rules.back().name != "LLAMADA") state.SkipWithError("pack not as built");
  state.counters["entries"] = static_cast<double>(entries);
  tts_clear_languages(languages);
}
BENCHMARK(BM_Translate)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

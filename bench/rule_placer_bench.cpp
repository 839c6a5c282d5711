// Placing a pack's rules as the reader does: the plain placement (tts_place_rule, a scan of the
// list for each rule) against RulePlacer, at the default pack's size (28 rules) and at the most
// a rules file holds (4,999). The names are built like real keywords, most holding one of the
// plain keywords, so that placement has work to do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "langpack/language_table.h"
#include "langpack/rule_placer.h"
#include "langpack/testing/rule_testing.h"

namespace {

const char* const KEYWORDS[] = {"MENSAJES", "SALDO", "LLAMADA", "CITA", "HORA",   "AVISO",
                                "BUZON",    "PAGO",  "CUENTA",  "FAX",  "RECARGA", "TURNO"};
const char* const QUALIFIERS[] = {"NUEVO", "GUARDADO", "URGENTE", "PENDIENTE", "VENCIDO",
                                  "DIARIO", "SEMANAL", "MENSUAL"};

// `count` rules in file order: the plain keywords, then KEYWORD_QUALIFIER_NNNN.
RuleList pack_rules(int count) {
  RuleList rules;
  for (int i = 0; i < count; ++i) {
    Rule r;
    if (i < 12) {
      r.name = KEYWORDS[i];
    } else {
      char name[64];
      std::snprintf(name, sizeof name, "%s_%s_%04d", KEYWORDS[i % 12], QUALIFIERS[(i / 12) % 8], i);
      r.name = name;
    }
    r.prompts.push_back(PromptItem{"p_tiene.wav", -1, 0});
    rules.push_back(std::move(r));
  }
  return rules;
}

void BM_PlainPlacement(benchmark::State& state) {
  const RuleList rules = pack_rules(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RuleList list;
    for (const Rule& r : rules) tts_place_rule(r, &list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_PlainPlacement)->Arg(28)->Arg(100)->Arg(4999)->Unit(benchmark::kMicrosecond);

void BM_RulePlacer(benchmark::State& state) {
  const RuleList rules = pack_rules(static_cast<int>(state.range(0)));
  RulePlacer placer;
  for (auto _ : state) {
    placer.reserve(rules.size());
    for (const Rule& r : rules) placer.place(Rule(r));
    RuleList list = placer.take();
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_RulePlacer)->Arg(28)->Arg(100)->Arg(4999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Loading a stored rules file of 50, 500 and 4999 rules (the most a file can hold), against only reading and descrambling
// the same file. The names are built like real keywords, many of them inside others
// ("MENSAJE" in "MENSAJE_NUEVO" in "MENSAJE_NUEVO_0042"), so placement has work to do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "config/log.h"
#include "langpack/language_reader.h"
#include "langpack/language_table.h"
#include "langpack/scramble.h"
#include "platform/platform.h"

namespace {

const char* const KEYWORDS[] = {"SALDO", "MENSAJE", "LLAMADA", "FECHA", "HORA",  "AVISO",
                                "BUZON", "PAGO",    "CUENTA",  "FAX",   "CITA",  "RECARGA"};
const char* const QUALIFIERS[] = {"NUEVO",  "GUARDADO", "URGENTE", "PENDIENTE",
                                  "VENCIDO", "DIARIO",  "SEMANAL", "MENSUAL"};
const char* const LEFT_SLOTS[] = {"<VAR_NUMBER_ES_M>", "<VAR_MONEY|0>",
                                  "<VAR_DATE|1> <VAR_TIME|0>", "<VAR_DIGITS|0> <VAR_SPELL|0>"};
const char* const RIGHT_SIDES[] = {
    "p_usted.wav p_tiene.wav #1 p_mensaje.wav/p_mensajes.wav/1",
    "p_su_saldo.wav p_es_de.wav #1",
    "p_el_dia.wav #1 p_a_las.wav #2 <!-- fecha y hora -->",
    "p_tiene.wav p_llamada.wav/p_llamadas.wav/1 #1 p_de.wav #2",
};

// The plain text of a pack of `count` rules: the bare keywords, keyword_qualifier names and
// numbered ones, in an order that sends many new rules before earlier ones.
std::string pack_text(int count) {
  std::string text = "<LANGUAGE es-mx>\n";
  int made = 0;
  auto add = [&](const std::string& name, int shape) {
    text += name + " " + LEFT_SLOTS[shape] + " : " + RIGHT_SIDES[shape] + "\n";
    ++made;
  };
  for (int i = 0; made < count - 1; ++i) {
    const int shape = i % 4;
    const char* keyword = KEYWORDS[i % 12];
    const char* qualifier = QUALIFIERS[(i / 12) % 8];
    char name[64];
    if (i < 12) {
      std::snprintf(name, sizeof name, "%s", keyword);
    } else if (i < 12 + 96) {
      std::snprintf(name, sizeof name, "%s_%s", keyword, qualifier);
    } else {
      std::snprintf(name, sizeof name, "%s_%s_%04d", keyword, qualifier, i);
    }
    add(name, shape);
  }
  text += "DEFAULT : p_lo_siento.wav\n";
  return text;
}

// One stored file per size, written once into a temporary directory.
const std::string& pack_file(int count) {
  static std::map<int, std::string> files;
  static const std::string dir = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "lpbench.XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    return templ;
  }();
  auto it = files.find(count);
  if (it != files.end()) return it->second;
  const std::string path = dir + "/rules" + std::to_string(count) + ".txt";
  const std::string stored = tts_scramble_text(pack_text(count));
  if (!plat_write_file_atomic(path, stored.data(), stored.size())) std::abort();
  return files.emplace(count, path).first->second;
}

void BM_LoadLanguage(benchmark::State& state) {
  Log quiet;
  quiet.level = -1;
  LanguageTable languages;
  const int count = static_cast<int>(state.range(0));
  const std::string& path = pack_file(count);
  int64_t size = 0;
  plat_file_size(path, &size);
  for (auto _ : state) {
    state.PauseTiming();
    tts_clear_languages(languages);
    state.ResumeTiming();
    if (!tts_load_language(quiet, languages, path, "", 1, 0) ||
        tts_get_rules(languages, 1).size() != static_cast<size_t>(count)) {
      state.SkipWithError("pack did not load");
      break;
    }
    benchmark::DoNotOptimize(languages.default_rule_index);
  }
  tts_clear_languages(languages);
  state.SetBytesProcessed(state.iterations() * size);
  state.counters["rules"] = count;
}

// The floor: the reader's own file read and descrambling, read by read, without parsing.
void BM_ReadAndDescramble(benchmark::State& state) {
  const std::string& path = pack_file(static_cast<int>(state.range(0)));
  int64_t bytes = 0;
  for (auto _ : state) {
    std::string text;  // fresh memory, as in every run of the system
    int64_t size = 0;
    if (!plat_file_size(path, &size) || !plat_read_file(path, &text)) {
      state.SkipWithError("cannot read");
      break;
    }
    for (size_t pos = 0; pos < text.size();) {
      const size_t n = tts_read_length(text, pos);
      tts_descramble_line(text.data() + pos, n);
      pos += n;
    }
    benchmark::DoNotOptimize(text.data());
    bytes = size;
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

// 4999 is the most a rules file can hold: with every line counted twice, its header and 4999
// rule lines fill the 10000 pieces the reader examines.
BENCHMARK(BM_LoadLanguage)->Arg(50)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndDescramble)->Arg(50)->Arg(500)->Arg(4999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// translate over a fixed pack whose rules use every variable type; the input is the message,
// translated in modes 0, 1 and 2, by every registered language, with the base and the extended
// prompt vocabulary. What must always hold:
// - in mode 0 every entry is a marked prompt name ("*SYSCOM*..."), or a piece of a message
//   word that filled a VAR_WAV slot (such a word is spoken as written, cut at its spaces);
// - no entry is longer than the limits (255 outside mode 1);
// - a VAR_DIGITS value gives one prompt per character, each followed by one pause in mode 0
//   and by none in mode 2; mode 1 gives the value itself (with the default language's digit
//   names).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/composer.h"
#include "engine/language_registry.h"
#include "engine/limits.h"
#include "engine/request.h"
#include "fuzz/fuzz_util.h"
#include "langpack/language_reader.h"
#include "langpack/scramble.h"
#include "langpack/var_types.h"

namespace {

constexpr int32_t LANGUAGE_ID = 1;

constexpr const char* RULES[] = {
    "DIGITOS <VAR_DIGITS|0> : p_dig.wav #1 p_fin.wav",
    "PALABRA <VAR_WORD|0> : p_pal.wav #1",
    "FECHA <VAR_DATE|0> : #1",
    "FECHAX <VAR_DATE|1> : p_el.wav #1",
    "HORA <VAR_TIME|0> : #1",
    "DURA <VAR_TIME|1> : #1",
    "SONIDO <VAR_WAV|0> : #1 p_fin.wav",
    "AVISO <VAR_ANNOUNCE|0> : #1",
    "DELETREO <VAR_SPELL|0> : #1",
    "WEB <VAR_SPELL|1> : #1",
    "DECIMAL <VAR_FLOAT|0> : #1",
    "DINERO <VAR_MONEY|0> : #1",
    "PESOS <VAR_MONEY|1> : #1",
    "NUMF <VAR_NUMBER_ES_F> : #1",
    "NUMM <VAR_NUMBER_ES_M> : #1",
    "NUMT <VAR_NUMBER_ES_T> : #1",
    "ORDF <VAR_NUMERAL_ES_F> : #1",
    "ORDM <VAR_NUMERAL_ES_M> : #1",
    "LLAMADA <VAR_DIGITS|0> <VAR_SPELL|0> : p_tiene.wav p_llamada.wav/p_llamadas.wav/1 #1 p_de.wav #2",
    ("MIX <VAR_NUMBER_ES_M> <VAR_WORD|0> <VAR_MONEY|0> <VAR_DATE|0> <VAR_TIME|0> <VAR_ANNOUNCE|1> "
     ": #6 #5 #4 #3 #2 #1 p_fin.wav"),
    "DEFAULT <VAR_SPELL|0> : p_perdon.wav #1",
};
constexpr const char* CONTENTS[] = {
    "p_dig.wav:el numero", "p_fin.wav:gracias",    "p_pal.wav:la palabra", "p_el.wav:el",
    "p_tiene.wav:tiene",   "p_llamada.wav:llamada", "p_llamadas.wav:llamadas",
    "p_de.wav:de",         "p_perdon.wav:perdon",
};

// The fixed pack every input is translated with, loaded once.
LanguageTable& pack_table() {
  static LanguageTable* table = new LanguageTable();
  return *table;
}

void load_pack(Log& log) {
  std::string rules = "<LANGUAGE>\n", contents = "<LANGUAGE>\n";
  for (const char* r : RULES) rules += std::string(r) + "\n";
  for (const char* c : CONTENTS) contents += std::string(c) + "\n";
  const std::string& dir = fuzz_scratch_dir();
  fuzz_write_file(dir + "/rules.txt", tts_scramble_text(rules));
  fuzz_write_file(dir + "/contents.txt", tts_scramble_text(contents));
  LanguageTable& table = pack_table();
  if (!tts_load_language(log, table, dir + "/rules.txt", dir + "/contents.txt", LANGUAGE_ID, 1) ||
      tts_get_rules(table, LANGUAGE_ID).size() != std::size(RULES) ||
      table.default_rule_index < 0) {
    std::fprintf(stderr, "the fixed pack did not load\n");
    std::abort();
  }
}

const ContentsList& pack_contents() {
  static const ContentsList contents = tts_get_contents(pack_table(), LANGUAGE_ID);
  return contents;
}

bool starts_with(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

void check_digits(const Request& req, const PromptList& list, int32_t mode) {
  const std::string& value = req.words.at(0).text;
  const std::string pause = silence_prompt();
  if (mode == 1) {
    // The value itself; an empty one (from "") gives no entry.
    const PromptList want = value.empty() ? PromptList{"el numero", "gracias"}
                                          : PromptList{"el numero", value, "gracias"};
    FUZZ_CHECK(list == want, "mode 1 digits of [%s]", value.c_str());
    return;
  }
  const size_t per_digit = mode == 0 ? 2 : 1;
  FUZZ_CHECK(list.size() == 2 + per_digit * value.size(), "%zu entries for the %zu digits of [%s]",
             list.size(), value.size(), value.c_str());
  const std::string open = mode == 0 ? "*SYSCOM*p_dig.wav" : "";
  const std::string close = mode == 0 ? "*SYSCOM*p_fin.wav" : "";
  FUZZ_CHECK(list.front() == open && list.back() == close,
             "digits framed by [%s] [%s]", list.front().c_str(), list.back().c_str());
  for (size_t i = 0; i < value.size(); ++i) {
    const std::string& digit = list[1 + per_digit * i];
    const std::string want = std::string("*SYSCOM*") + (value[i] == '1' ? "T1" : "M" + std::string(1, value[i])) + ".wav";
    FUZZ_CHECK(digit == want, "digit %zu of [%s] spoken as [%s]", i, value.c_str(), digit.c_str());
    if (mode == 0) FUZZ_CHECK(list[2 + 2 * i] == pause, "no pause after digit %zu", i);
  }
}

void check(const Request& req, const PromptList& list, int32_t mode) {
  const bool default_language = req.language == &tts_default_language();
  if (list.empty()) return;
  const RuleList& rules = tts_get_rules(pack_table(), LANGUAGE_ID);
  FUZZ_CHECK(req.rule_index >= 0 && static_cast<size_t>(req.rule_index) < rules.size(),
             "rule index %d", req.rule_index);
  const Rule& rule = rules[req.rule_index];
  FUZZ_CHECK(req.words.size() == rule.slots.size(), "%zu words for %zu slots", req.words.size(),
             rule.slots.size());
  for (size_t i = 0; i < req.words.size(); ++i) {
    FUZZ_CHECK(req.words[i].type == rule.slots[i].type, "word %zu typed %d", i, req.words[i].type);
  }
  for (const std::string& e : list) {
    if (mode != 1) {
      FUZZ_CHECK(e.size() <= PROMPT_ENTRY_LIMIT, "entry of %zu characters", e.size());
    } else {
      FUZZ_CHECK(e.size() < 10000, "mode 1 entry of %zu characters", e.size());
    }
    if (mode != 0 || starts_with(e, PROMPT_MARK)) continue;
    // A sound word is cut at its spaces; a piece holding "*SYSNONE*" loses that marker.
    bool from_wav_word = false;
    for (const MatchedWord& w : req.words) {
      if (w.type != VAR_WAV) continue;
      from_wav_word |= w.text.find(e) != std::string::npos;
      for (size_t at = w.text.find(SYSNONE_MARK); at != std::string::npos;
           at = w.text.find(SYSNONE_MARK, at + 1)) {
        const std::string without = w.text.substr(0, at) + w.text.substr(at + SYSNONE_MARK.size());
        from_wav_word |= without.find(e) != std::string::npos;
      }
    }
    FUZZ_CHECK(from_wav_word, "mode 0 entry [%s] is neither marked nor a sound word", e.c_str());
  }
  // Pauses: one per character of every digit value in mode 0, none in mode 2. Only a word
  // spoken as written (VAR_WORD "silence300", a sound word) could look like the pause.
  bool free_words = false;
  size_t digits = 0;
  for (size_t i = 0; i < rule.slots.size(); ++i) {
    free_words |= rule.slots[i].type == VAR_WORD || rule.slots[i].type == VAR_WAV;
    if (rule.slots[i].type == VAR_DIGITS) digits += req.words[i].text.size();
  }
  if (mode != 1 && !free_words) {
    size_t pauses = 0;
    for (const std::string& e : list) pauses += e == silence_prompt();
    FUZZ_CHECK(pauses == (mode == 0 ? digits : 0), "%zu pauses for %zu digits in mode %d", pauses,
               digits, mode);
  }
  if (rule.name == "DIGITOS" && default_language) check_digits(req, list, mode);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzLog log;
  load_pack(log.log);
  pack_contents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A command-line argument cannot hold a NUL.
  std::string message(reinterpret_cast<const char*>(data), size);
  message = message.substr(0, message.find('\0'));
  FuzzLog log;
  for (int32_t mode : {0, 1, 2}) {
    // As in a run: the contents are read in mode 1 only.
    tts_set_contents(pack_table(), LANGUAGE_ID, mode == 1 ? pack_contents() : ContentsList{});
    for (size_t i = 0; i < tts_registered_language_count(); ++i) {
      const LanguageModule& language = tts_registered_language(i);
      // Every vocabulary the language names keeps the same shape of list.
      for (int32_t vocabulary = 0; vocabulary == 0 || !language.vocabulary_name(vocabulary).empty();
           ++vocabulary) {
        Request req(log.log, pack_table(), message, LANGUAGE_ID, mode, "es-mx");
        req.language = &language;
        req.vocabulary = vocabulary;
        PromptList list;
        req.translate(&list);
        FUZZ_CHECK(list == req.prompt_list, "translate handed back another list");
        check(req, list, mode);
      }
    }
  }
  return 0;
}

// The language file reader. The input is a rules file, optionally followed by
// "\n--CONTENTS--\n" and a contents file. Its first byte chooses the form: odd, the bytes are
// taken as the stored (scrambled) files; even, they are plain text that is stored first, so
// that the fuzzer can reach the grammar through the scrambling. The pack is loaded with the
// requested identifiers 5, 0 and -1 (mode 1, contents read), and with 5 in mode 0.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_util.h"
#include "langpack/language_reader.h"
#include "langpack/scramble.h"

namespace {

constexpr std::string_view CONTENTS_SEPARATOR = "\n--CONTENTS--\n";

void check_table(const LanguageTable& languages, int32_t id) {
  for (size_t i = 0; i < tts_language_count(languages); ++i) {
    const Language* l = tts_language_at(languages, i);
    FUZZ_CHECK(l->id == id, "entry with id %d after a load of %d", l->id, id);
    const RuleList rules = tts_section_rules(languages, i);
    fuzz_check_placement(rules);
    for (const Rule& r : rules) fuzz_check_rule(r);
    for (const ContentsEntry& c : tts_section_contents(languages, i)) {
      FUZZ_CHECK(c.description.size() <= 254, "description of %zu", c.description.size());
    }
  }
  const RuleList& rules = tts_get_rules(languages, id);
  int32_t want = -1;
  for (size_t i = 0; i < rules.size(); ++i) {
    if (rules[i].name == "DEFAULT") {
      want = static_cast<int32_t>(i);
      break;
    }
  }
  FUZZ_CHECK(languages.default_rule_index == want, "languages.default_rule_index %d, DEFAULT at %d",
             languages.default_rule_index, want);
}

std::string names(const RuleList& rules) {
  std::string out;
  for (const Rule& r : rules) out += r.name + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool stored = data[0] & 1;
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string rules = input, contents;
  const size_t sep = input.find(CONTENTS_SEPARATOR);
  if (sep != std::string::npos) {
    rules = input.substr(0, sep);
    contents = input.substr(sep + CONTENTS_SEPARATOR.size());
  }
  if (!stored) {
    rules = tts_scramble_text(rules);
    contents = tts_scramble_text(contents);
  }
  const std::string dir = fuzz_scratch_dir();
  const std::string rules_path = dir + "/rules.txt";
  const std::string contents_path = dir + "/contents.txt";
  fuzz_write_file(rules_path, rules);
  fuzz_write_file(contents_path, contents);

  FuzzLog log;
  LanguageTable languages;
  std::string rules_mode1;
  bool ok5 = false;
  for (int32_t id : {5, 0, -1}) {
    tts_clear_languages(languages);
    const bool ok = tts_load_language(log.log, languages, rules_path, contents_path, id, 1);
    // -1 identifies no section: the load always fails (a file without sections fails too).
    if (id == -1) FUZZ_CHECK(!ok, "a load with id -1 succeeded");
    if (ok) check_table(languages, id);
    if (id == 5) {
      ok5 = ok;
      rules_mode1 = ok ? names(tts_get_rules(languages, 5)) : "";
    }
  }
  // The rules do not depend on the mode; a load that failed in mode 1 may have failed in the
  // contents pass only.
  tts_clear_languages(languages);
  const bool ok0 = tts_load_language(log.log, languages, rules_path, contents_path, 5, 0);
  FUZZ_CHECK(ok0 || !ok5, "mode 1 loaded what mode 0 could not");
  if (ok0) {
    check_table(languages, 5);
    for (size_t i = 0; i < tts_language_count(languages); ++i) {
      FUZZ_CHECK(tts_section_contents(languages, i).empty(), "contents loaded in mode 0");
    }
    if (ok5) {
      FUZZ_CHECK(names(tts_get_rules(languages, 5)) == rules_mode1,
                 "rules differ between modes 0 and 1");
    }
  }
  tts_clear_languages(languages);
  return 0;
}

// Coverage of a pack's recordings against what its rules and the verbalisers can emit.
#include "pack_build/pack_coverage.h"

#include <filesystem>

#include "audio/dat_name.h"
#include "audio/prompt_loader.h"
#include "config/key_value.h"
#include "engine/language_registry.h"
#include "pack_build/check_pack.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_manifest.h"
#include "pack_build/pack_sources.h"
#include "pack_build/pack_util.h"
#include "pack_build/pack_vocabulary.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

// The keys of a built pack's pack.cfg.
struct BuiltPack {
  std::string code;
  int32_t id = 0;
  std::string rules;
  std::string contents;
  Vocabulary vocabulary = Vocabulary::BASE;
  PromptCoverage coverage = PromptCoverage::ALL;
  UnsaidPrompts unsaid;
};

// Reads a built pack's pack.cfg: false when there is none or it is not one of a built pack
// (the sources' own pack.cfg names no rules and contents files), and false with *unreadable
// set, the reason in *why, when there is one that cannot be read. *text is the file's text
// (empty when there is none), for the sources' settings to be read from.
bool read_built_config(const std::string& path, BuiltPack* pack, std::string* text,
                       bool* unreadable, std::string* why) {
  bool present = false;
  *unreadable = !pack_read_optional_file(path, text, &present, why);
  if (*unreadable || !present) return false;
  std::vector<KeyValueLine> settings;
  key_value_lines(*text, &settings, nullptr);
  for (const KeyValueLine& setting : settings) {
    const std::string_view key = setting.key;
    const std::string value(setting.value);
    if (key == "code") pack->code = value;
    else if (key == "id" && !text_parse_int(value, 1, INT32_MAX, &pack->id)) return false;
    else if (key == "rules") pack->rules = value;
    else if (key == "contents") pack->contents = value;
    else if (key == VOCABULARY_CONFIG_KEY && !pack_read_vocabulary(value, &pack->vocabulary))
      return false;
    else if (key == COVERAGE_KEY && !pack_read_coverage(value, &pack->coverage)) return false;
    else if (key == UNSAID_KEY &&
             !pack_read_unsaid(value, pack->vocabulary, tts_find_language(pack->code),
                               &pack->unsaid)) {
      return false;
    }
  }
  return !pack->code.empty() && pack->id > 0 && !pack->rules.empty() && !pack->contents.empty();
}

}  // namespace

std::set<std::string> pack_dir_recordings(const std::string& prompt_dir) {
  std::set<std::string> names;
  std::string dir = prompt_dir;
  plat_add_separator(&dir);
  // Every call takes an error code: an unreadable entry is left out instead of throwing.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(prompt_dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code entry_ec;
    if (!it->is_regular_file(entry_ec)) continue;
    const std::string file = it->path().filename().string();
    std::string name;
    if (file.ends_with(".dat")) {
      const std::string stem = file.substr(0, file.size() - 4);
      // The loader never reads a .dat file for a name of the refused length.
      if (stem.size() < DAT_NAME_LIMIT) name = tts_dat_name_decode(stem);
    } else if (file.ends_with(".raw")) {
      name = file.substr(0, file.size() - 4);
    }
    // The loader's own lookup has the last word: a file it would not read for the name (one
    // holding a separator, say) is no recording.
    if (!name.empty() && !tts_find_prompt_file(name, dir).empty()) names.insert(std::move(name));
  }
  return names;
}

CoverageReport pack_coverage(const RuleList& rules, const ContentsList& contents,
                             const std::set<std::string>& available, Vocabulary vocabulary,
                             PromptCoverage coverage, const LanguageModule& language,
                             const UnsaidPrompts& unsaid) {
  CoverageReport report;
  std::map<std::string, std::string> required;  // name -> who emits it
  std::vector<std::string> order;
  report.unsaid.assign(unsaid.begin(), unsaid.end());
  for (const std::string& name :
       pack_verbaliser_prompts(rules, vocabulary, coverage, language, unsaid)) {
    if (required.emplace(name, "verbalisers").second) order.push_back(name);
  }
  std::set<std::string> described;
  for (const ContentsEntry& e : contents) described.insert(e.name);
  for (const RuleRecording& r : pack_rule_recordings(rules)) {
    if (required.emplace(r.name, "rule " + r.rule).second) order.push_back(r.name);
    if (!described.count(r.item)) report.no_contents.push_back(r.item);
  }
  for (const std::string& name : order) {
    if (!available.count(name)) report.missing.emplace_back(name, required[name]);
  }
  for (const std::string& name : available) {
    if (!required.count(name) && !unsaid.count(name)) report.unused.push_back(name);
  }
  report.required = order.size();
  report.available = available.size();
  return report;
}

bool pack_print_coverage(const CoverageReport& r, FILE* out) {
  std::fprintf(out, "prompts that can be emitted: %zu; recordings: %zu\n", r.required,
               r.available);
  if (!r.missing.empty()) {
    std::fprintf(out, "missing recordings (%zu):\n", r.missing.size());
    for (const auto& [name, who] : r.missing) std::fprintf(out, "  %s  (%s)\n", name.c_str(), who.c_str());
  }
  if (!r.unused.empty()) {
    std::fprintf(out, "recordings nothing uses (%zu); a VAR_WORD or VAR_WAV value may still name them:\n",
                 r.unused.size());
    for (const std::string& name : r.unused) std::fprintf(out, "  %s\n", name.c_str());
  }
  if (!r.no_contents.empty()) {
    std::fprintf(out, "rule recordings without a contents entry (mode 1 says nothing for them) (%zu):\n",
                 r.no_contents.size());
    for (const std::string& name : r.no_contents) std::fprintf(out, "  %s\n", name.c_str());
  }
  if (!r.unsaid.empty()) {
    std::fprintf(out, "prompts the pack does not say (%s in pack.cfg) (%zu):\n", UNSAID_KEY,
                 r.unsaid.size());
    for (const std::string& name : r.unsaid) std::fprintf(out, "  %s\n", name.c_str());
  }
  if (r.missing.empty()) std::fprintf(out, "nothing missing\n");
  return r.missing.empty();
}

namespace {

// What check compares: the files to load, what the prompts may be, and what is at hand.
struct CheckedPack {
  CheckOptions options;
  std::string code;
  Vocabulary vocabulary = Vocabulary::BASE;
  PromptCoverage coverage = PromptCoverage::ALL;
  UnsaidPrompts unsaid;
  std::set<std::string> available;
  std::map<std::string, size_t> sources_count;  // how the prompts are made
};

// A built pack: its recordings are the prompt directory's, as the loader finds them, and the
// manifest says how each was made. False (with the message) without a prompt directory.
bool take_built(const std::string& dir, const BuiltPack& built, CheckedPack* c) {
  c->options.rules_path = plat_path_join(dir, built.rules);
  c->options.contents_path = plat_path_join(dir, built.contents);
  c->options.id = built.id;
  c->code = built.code;
  c->vocabulary = built.vocabulary;
  c->coverage = built.coverage;
  c->unsaid = built.unsaid;
  const std::string prompt_dir = plat_path_join(dir, pack_prompt_dir_name(built.code, built.id));
  if (!plat_is_directory(prompt_dir)) {
    std::fprintf(stderr, "quorva-langpack check: no prompt directory %s\n", prompt_dir.c_str());
    return false;
  }
  c->available = pack_dir_recordings(prompt_dir);
  std::string manifest;
  if (pack_read_file(plat_path_join(dir, PACK_MANIFEST), &manifest)) {
    for (const auto& [name, entry] : pack_read_manifest(manifest)) {
      if (!c->available.count(name)) continue;
      ++c->sources_count[entry.source.empty() ? "unknown" : entry.source];
    }
  }
  return true;
}

// Pack sources: their settings (from the text of their pack.cfg, empty when they have none),
// transcripts and recording map. False (with the message) when one cannot be read or has a bad
// line.
bool take_sources(const std::string& dir, const std::string& settings_text, PackSources* sources,
                  CheckedPack* c) {
  std::string error;
  if ((!settings_text.empty() && !pack_read_settings(settings_text, &sources->settings, &error)) ||
      !pack_read_transcript_files(dir, sources, &error)) {
    std::fprintf(stderr, "quorva-langpack check: %s\n", error.c_str());
    return false;
  }
  c->options.rules_path = plat_path_join(dir, PACK_SRC_RULES);
  c->options.contents_path = plat_path_join(dir, PACK_SRC_CONTENTS);
  c->options.form = PackFileForm::PLAIN;
  c->options.id = sources->settings.id;
  c->code = sources->settings.code;
  c->vocabulary = sources->settings.vocabulary;
  c->coverage = sources->settings.coverage;
  c->unsaid = sources->settings.unsaid;
  return true;
}

// Sources: a prompt is covered when the recording map names it (taken from the talent's
// files), or it has a transcript or a contents description (spoken by the synthetic voice).
void count_source_prompts(const PackSources& sources, CheckedPack* c) {
  for (const std::string& name : pack_source_prompts(sources)) {
    if (c->available.count(name)) continue;
    Transcript scratch;
    const Transcript* t = nullptr;
    if (sources.recording_map.count(name)) {
      ++c->sources_count[MANIFEST_SOURCE_RECORDING];
    } else if ((t = pack_transcript_of(sources, name, &scratch))) {
      ++c->sources_count[t->silence_ms >= 0 ? MANIFEST_SOURCE_SILENCE : MANIFEST_SOURCE_VOICE];
    } else {
      continue;
    }
    c->available.insert(name);
  }
}

}  // namespace

int pack_check_directory(const std::string& dir) {
  CheckedPack c;
  c.options.mode = 1;
  BuiltPack built;
  PackSources sources;
  const std::string config_path = plat_path_join(dir, PACK_CONFIG);
  bool unreadable = false;
  std::string why, config_text;
  const bool is_built = read_built_config(config_path, &built, &config_text, &unreadable, &why);
  if (unreadable) {
    std::fprintf(stderr, "quorva-langpack check: %s\n", pack_cannot_read(config_path, why).c_str());
    return 1;
  }
  if (is_built) {
    if (!take_built(dir, built, &c)) return 1;
  } else if (std::error_code ec;
             std::filesystem::is_regular_file(plat_path_join(dir, PACK_SRC_RULES), ec)) {
    if (!take_sources(dir, config_text, &sources, &c)) return 1;
  } else {
    std::fprintf(stderr,
                 "quorva-langpack check: %s is neither a built pack (%s) nor pack sources (%s)\n",
                 dir.c_str(), PACK_CONFIG, PACK_SRC_RULES);
    return 1;
  }

  RuleList rules;
  ContentsList contents;
  const CheckResult result = check_load_lists(c.options, &rules, &contents);
  check_print_notes(result, stderr);
  if (!is_built) {
    sources.rules = rules;
    sources.contents = contents;
    count_source_prompts(sources, &c);
  }
  const LanguageModule& language = tts_find_language(c.code);
  const CoverageReport report =
      pack_coverage(rules, contents, c.available, c.vocabulary, c.coverage, language, c.unsaid);
  if (!c.sources_count.empty()) {
    std::fprintf(stdout, "made from:");
    for (const auto& [source, n] : c.sources_count) {
      std::fprintf(stdout, " %s %zu", source.c_str(), n);
    }
    std::fprintf(stdout, "\n");
  }
  pack_print_extra_prompts(c.vocabulary, stdout, language);
  const bool complete = pack_print_coverage(report, stdout);
  return complete && !check_rejected(result) ? 0 : 1;
}

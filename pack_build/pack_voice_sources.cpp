// Prompt coverage and the recording map of a pack's sources; see pack_voice_sources.h.
#include "pack_build/pack_voice_sources.h"

#include <set>
#include <sstream>

#include "engine/language_support.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_util.h"

// The coverage and unsaid keys are each read into a value and written back as a config line, and
// that pair of values then decides which prompts the verbalisers demand of a pack. Under ALL the
// demand is the language's whole vocabulary, under RULES the union over the slots of the rules,
// and unsaid names are dropped from either. The recording map is parsed separately, line by line,
// and stops at the first bad line, leaving the entries before it in the map.
bool pack_read_coverage(const std::string& value, PromptCoverage* coverage) {
  if (value == "all") *coverage = PromptCoverage::ALL;
  else if (value == "rules") *coverage = PromptCoverage::RULES;
  else return false;
  return true;
}

std::string pack_coverage_config_line(PromptCoverage coverage) {
  return coverage == PromptCoverage::RULES ? std::string(COVERAGE_KEY) + "=rules\n" : "";
}

bool pack_read_unsaid(const std::string& value, Vocabulary vocabulary,
                      const LanguageModule& language, UnsaidPrompts* unsaid) {
  const std::vector<std::string> known =
      language.prompt_vocabulary(static_cast<int32_t>(vocabulary));
  const std::set<std::string> vocabulary_names(known.begin(), known.end());
  std::stringstream words(value);
  unsaid->clear();
  for (std::string name; words >> name;) {
    // The insert reports a name already present, so "M2 M2" fails at its second word; the names
    // taken before a failure stay in the set.
    if (!vocabulary_names.count(name) || !unsaid->insert(name).second) return false;
  }
  // A value of blanks alone yields no word and is refused like a wrong name.
  return !unsaid->empty();
}

std::string pack_unsaid_config_line(const UnsaidPrompts& unsaid) {
  if (unsaid.empty()) return "";
  std::string line = std::string(UNSAID_KEY) + "=";
  // Only the first name follows the "=", so only it goes without a blank. The set is sorted: M2
  // and F21 give "unsaid=F21 M2".
  for (const std::string& name : unsaid) line += (line.back() == '=' ? "" : " ") + name;
  return line + "\n";
}

std::vector<std::string> pack_verbaliser_prompts(const RuleList& rules, Vocabulary vocabulary,
                                                 PromptCoverage coverage,
                                                 const LanguageModule& language,
                                                 const UnsaidPrompts& unsaid) {
  const int32_t v = static_cast<int32_t>(vocabulary);
  NameList names;
  auto add = [&](const std::string& n) {
    if (!unsaid.count(n)) names.add(n);
  };
  if (coverage == PromptCoverage::ALL) {
    for (const std::string& n : language.prompt_vocabulary(v)) add(n);
    return names.take();
  }
  for (const Rule& rule : rules) {
    for (const VariableSlot& slot : rule.slots) {
      for (const std::string& n : language.slot_vocabulary(slot.type, slot.variant, v)) add(n);
    }
  }
  return names.take();
}

namespace {

// A path under the recordings directory: relative, without "." or ".." parts.
bool stays_inside(const std::string& file) {
  // A backslash is refused outright, because the split below knows only "/" and would take
  // "..\2.wav" for one harmless part.
  if (file.empty() || file[0] == '/' || file.find('\\') != std::string::npos) return false;
  std::stringstream parts(file);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  return true;
}

}  // namespace

bool pack_parse_recording_map(const std::string& text, RecordingMap* map, std::string* error) {
  std::vector<std::string> lines;
  if (!pack_source_lines_within(PACK_SRC_RECORDINGS, text, &lines, error)) return false;
  int n = 0;
  for (const std::string& line : lines) {
    // Blank and comment lines count too, so that n is the line's place in the file.
    ++n;
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    std::vector<std::string> files;
    if (tab != std::string::npos) {
      std::stringstream rest(line.substr(tab + 1));
      for (std::string f; rest >> f;) files.push_back(f);
    }
    // A line without a tab leaves files empty, so this one test covers it as well as a missing
    // name and a missing file. Past it, tab is a real position.
    if (tab == 0 || files.empty()) {
      *error = pack_line_error(PACK_SRC_RECORDINGS, n, "expected NAME<TAB>FILE [FILE...]");
      return false;
    }
    for (const std::string& f : files) {
      if (!stays_inside(f)) {
        *error = pack_line_error(PACK_SRC_RECORDINGS, n,
                                 "'" + f + "' must be a path inside the recordings directory");
        return false;
      }
    }
    const std::string name = line.substr(0, tab);
    if (!map->emplace(name, files).second) {
      *error = pack_line_error(PACK_SRC_RECORDINGS, n, "'" + name + "' is mapped twice");
      return false;
    }
  }
  return true;
}

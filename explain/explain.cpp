// Explaining a message with the system's own configuration reader, language reader, engine and
// prompt loader (which works out the sound from the recordings' sizes); only the description of
// the result is written here.
#include "explain/explain.h"

#include <iterator>
#include <optional>

#include "audio/prompt_loader.h"
#include "audio/wav_writer.h"
#include "config/messages.h"
#include "config/run_context.h"
#include "config/status.h"
#include "engine/language_registry.h"
#include "engine/request.h"
#include "langpack/language_reader.h"
#include "langpack/language_table.h"
#include "langpack/transcripts.h"
#include "langpack/var_types.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

// The sound is 8 kHz mu-law: one byte per sample.
constexpr double SOUND_BYTES_PER_SECOND = 8000.0;
// The mode whose load reads the contents file as well as the rules.
constexpr int32_t CONTENTS_MODE = 1;

// The Spanish text of a prompt: its transcript, or the pack's description of the recording.
// In mode 1 an entry is a text already; one that names a prompt (a value's "M1000") has the
// prompt's transcript.
std::string prompt_text(const ExplainPack& pack, const std::string& entry) {
  const std::string base = tts_prompt_base_name(entry);
  auto t = pack.transcripts.find(base);
  if (t != pack.transcripts.end()) return t->second;
  if (pack.mode == CONTENTS_MODE) return entry;
  const std::string file = base + ".wav";
  for (const ContentsEntry& c : pack.texts) {
    if (c.name == file) return c.description;
  }
  return "";
}

std::string trim_line_end(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

bool explain_load_pack(RunContext& run, const std::string& config_dir, int32_t mode,
                       ExplainPack* out, std::string* err, const RuleFocus* focus,
                       bool texts, Statuses* statuses) {
  // What was loaded before goes first, whether or not this load succeeds.
  *out = ExplainPack();
  tts_release_cfg(run.cfg);
  run.settings.config_dir = config_dir;
  const char* keys[] = {"id", "code", "lpdat", "rules", "contents"};
  std::optional<std::string> values[std::size(keys)];
  for (size_t i = 0; i < std::size(keys); ++i) {
    values[i] = tts_get_cfg_param(run, keys[i]);
    if (!values[i]) {
      *err = std::string("the configuration has no key '") + keys[i] + "'";
      return false;
    }
  }
  const std::string& id_text = *values[0];
  ExplainPack pack;
  pack.id = text_to_int(id_text);
  pack.mode = mode;
  pack.prompt_dir = plat_native_path(tts_prompt_dir(*values[2], *values[1], id_text));
  // The pack's language and vocabulary, as quorva-tts reads them (an unknown name keeps the
  // base vocabulary).
  pack.language = &tts_find_language(*values[1]);
  if (const std::optional<std::string> vocabulary = tts_get_cfg_param(run, VOCABULARY_CONFIG_KEY)) {
    int32_t number = 0;
    pack.language->vocabulary_from_name(*vocabulary, &number);
    pack.vocabulary = static_cast<Vocabulary>(number);
  }
  const std::string rules = run.settings.config_dir + *values[3];
  const std::string contents = run.settings.config_dir + *values[4];
  // The contents give every recording its text; a pack whose contents file is broken still
  // explains as the run of its own mode loads it.
  const auto load = [&](int32_t load_mode) {
    return tts_load_language(run.log, pack.languages, rules, contents, pack.id, load_mode,
                             PackFileForm::STORED, nullptr, focus, statuses);
  };
  // Outside mode 1 the contents are read only for the prompts' texts, and taken out of the
  // table: the engine then composes as the run of the mode does, which reads none (a recording
  // gives an empty entry).
  const bool with_contents = mode == CONTENTS_MODE || focus == nullptr || texts;
  bool loaded = with_contents && load(CONTENTS_MODE);
  if (loaded && mode != CONTENTS_MODE) {
    // The pack's list is held by the first entry of its identifier (tts_get_contents).
    const int64_t first = tts_language_index(pack.languages, pack.id);
    if (first >= 0) {
      pack.texts = std::move(pack.languages.entries[static_cast<size_t>(first)].contents);
    }
    tts_set_contents(pack.languages, pack.id, ContentsList());
  }
  if (!loaded && mode != CONTENTS_MODE) {
    tts_clear_languages(pack.languages);
    loaded = load(mode);
  }
  if (!loaded) {
    *err = "the language pack does not load";
    return false;
  }
  *out = std::move(pack);
  return true;
}

bool explain_read_transcripts(const std::string& path, std::map<std::string, std::string>* out,
                              std::string* err) {
  // A source of the pack, read as the pack tools read theirs.
  std::string text, why;
  if (!plat_read_regular_file(path, static_cast<size_t>(LANG_FILE_LIMIT), &text, &why)) {
    *err = "cannot read " + path + ": " + why;
    return false;
  }
  // Lines the pack build would refuse name no prompt a message can reach: they are passed over.
  std::vector<TranscriptLine> lines;
  transcript_lines(text, &lines, nullptr);
  for (const TranscriptLine& l : lines) out->emplace(l.name, l.text);
  return true;
}

std::vector<LoggedLine> explain_logged_lines(const std::string& log_text) {
  struct Level {
    std::string word;  // as a log line carries it: "[ERR ] "
    int level;
  };
  static const Level LEVELS[] = {
      {"[" + std::string(tts_level_word(TTS_LL_ERR)) + "] ", TTS_LL_ERR},
      {"[" + std::string(tts_level_word(TTS_LL_WARN)) + "] ", TTS_LL_WARN}};
  const std::string_view text = log_text;
  std::vector<LoggedLine> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // The first level word of the highest level in the line, looked for at each "[" in turn.
    const Level* found = nullptr;
    size_t found_at = 0;
    for (size_t at = line.find('['); at != std::string_view::npos; at = line.find('[', at + 1)) {
      const std::string_view rest = line.substr(at);
      if (rest.starts_with(LEVELS[0].word)) {
        found = &LEVELS[0];
        found_at = at;
        break;
      }
      if (found == nullptr && rest.starts_with(LEVELS[1].word)) {
        found = &LEVELS[1];
        found_at = at;
      }
    }
    if (found == nullptr) continue;
    LoggedLine logged;
    logged.level = found->level;
    logged.text = trim_line_end(std::string(line.substr(found_at + found->word.size())));
    out.push_back(std::move(logged));
  }
  return out;
}

std::vector<LoggedLine> explain_run_lines(const Statuses& statuses) {
  std::vector<LoggedLine> out;
  for (const Status& s : statuses) {
    if (s.level == TTS_LL_ERR || s.level == TTS_LL_WARN) explain_status_lines(s, &out);
  }
  return out;
}

void explain_status_lines(const Status& status, std::vector<LoggedLine>* out) {
  LoggedLine line;
  line.level = status.level;
  line.text = trim_line_end(status_text(status));
  line.message = status.message;
  line.file = status.file;
  line.second = status.second;
  out->push_back(std::move(line));
  if (status.reason.empty()) return;
  LoggedLine reason;
  reason.level = status.level;
  reason.text = trim_line_end(status_text(make_status(MSG_REASON, status.level, status.reason)));
  reason.message = MSG_REASON;
  reason.file = status.reason;
  out->push_back(std::move(reason));
}

std::string explain_slot_tag(int32_t type, int32_t variant) {
  std::string name(tts_var_type_name(type));
  if (name.empty()) name = "type " + std::to_string(type);
  if (type >= VAR_NUMBER_ES_F) return "<" + name + ">";
  return "<" + name + "|" + std::to_string(variant) + ">";
}

namespace {

// Translates the message and works out the sound; described, with the slots, every prompt
// and the lines logged on the way, else only what decides a run.
Explanation explain(const ExplainPack& pack, const std::string& message,
                    const std::string& language_system_name, bool described) {
  Explanation ex;
  // Described, the engine's and the loader's reports are taken as values for the lines, in
  // order, and said on the console as a run's, warnings and errors at least; else a run's
  // threshold drops all but errors, which go to the console alone.
  Log log;
  if (described) log.level = TTS_LL_WARN;
  Statuses taken;
  Statuses* statuses = described || !pack.console ? &taken : nullptr;
  Request request(log, pack.languages, message, pack.id, pack.mode, language_system_name,
                  statuses);
  if (pack.language != nullptr) request.language = pack.language;
  request.vocabulary = static_cast<int32_t>(pack.vocabulary);
  PromptList list;
  request.translate(&list);
  ex.translated = !list.empty();
  const RuleList& rules = tts_get_rules(pack.languages, pack.id);
  if (ex.translated && request.rule_index >= 0 &&
      static_cast<size_t>(request.rule_index) < rules.size()) {
    ex.rule_index = request.rule_index;
    ex.rule_name = rules[static_cast<size_t>(request.rule_index)].name;
    ex.default_rule = request.rule_index == pack.languages.default_rule_index;
  }
  if (ex.translated && described) {
    for (const MatchedWord& w : request.words) {
      ex.slots.push_back({explain_slot_tag(w.type, w.variant), w.text});
    }
  }
  if (described) ex.skipped_words = request.skipped_words;
  // The loader's own reckoning from the files' sizes, so that the files, the durations and the
  // messages about missing or too long recordings are the run's, without reading a recording.
  int32_t length = 0;
  std::string path;
  for (const std::string& entry : list) {
    const int32_t before = length;
    tts_measure_prompt(log, entry, pack.prompt_dir, &length, &path, statuses);
    if (path.empty()) ++ex.missing;
    if (!described) continue;
    ExplainedPrompt p;
    p.entry = entry;
    p.seconds = static_cast<double>(length - before) / SOUND_BYTES_PER_SECOND;
    if (!path.empty()) p.file = path.substr(path.rfind(PATH_SEP) + 1);
    p.text = prompt_text(pack, entry);
    ex.prompts.push_back(std::move(p));
  }
  ex.seconds = static_cast<double>(length) / SOUND_BYTES_PER_SECOND;
  ex.wav_bytes = WAV_HEADER_SIZE + static_cast<uint64_t>(length);
  if (described) ex.lines = explain_run_lines(taken);
  if (pack.console) log_statuses(log, taken);
  return ex;
}

}  // namespace

Explanation explain_message(const ExplainPack& pack, const std::string& message,
                            const std::string& language_system_name) {
  return explain(pack, message, language_system_name, true);
}

Explanation explain_sound(const ExplainPack& pack, const std::string& message,
                          const std::string& language_system_name) {
  return explain(pack, message, language_system_name, false);
}

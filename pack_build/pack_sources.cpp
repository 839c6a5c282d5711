// Reading pack sources: settings, transcripts, and the rules and contents through the reader.
#include "pack_build/pack_sources.h"

#include <set>
#include <utility>

#include "audio/prompt_loader.h"
#include "config/key_value.h"
#include "engine/language_support.h"
#include "engine/language_registry.h"
#include "lang_es_mx/vocabulary.h"
#include "langpack/language_reader.h"
#include "langpack/transcripts.h"
#include "pack_build/check_pack.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_lead_in.h"
#include "pack_build/pack_util.h"
#include "pack_build/pack_vocabulary.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

// "{silence MS}" -> MS, or -1 when the text is no silence directive.
int silence_directive(const std::string& text, bool* malformed) {
  *malformed = false;
  // An opening brace marks a directive, so any text starting with "{" either parses as a silence
  // or is malformed; it is never passed on as words to speak. Text without the brace returns -1
  // with *malformed false.
  if (text.empty() || text[0] != '{') return -1;
  // The prefix keeps its trailing space and the last character must be "}", so the lengths below
  // cannot underflow. For "{silence 300}", 13 characters with a prefix of 9, substr(9, 3) gives
  // "300". The accepted range is 0 to 60000.
  const std::string prefix = "{silence ";
  int ms = 0;
  if (text.compare(0, prefix.size(), prefix) != 0 || text.back() != '}' ||
      !text_parse_int(text.substr(prefix.size(), text.size() - prefix.size() - 1), 0, 60000, &ms)) {
    *malformed = true;
    return -1;
  }
  return ms;
}

// Loads the plain rules and contents files, already read, through the reader, in mode 1 so
// that the contents are read too. The reader's messages go to *messages; false when it refused
// the files.
bool load_language(const std::string& rules_path, const std::string& rules_text,
                   const std::string& contents_path, const std::string& contents_text,
                   int32_t id, RuleList* rules, ContentsList* contents, std::string* messages) {
  // The options hold pointers to the two texts, so both must outlive the check call; here they
  // belong to the caller.
  CheckOptions options;
  options.rules_path = rules_path;
  options.contents_path = contents_path;
  options.rules_text = &rules_text;
  options.contents_text = &contents_text;
  options.form = PackFileForm::PLAIN;
  options.id = id;
  options.mode = 1;
  const CheckResult result = check_load_lists(options, rules, contents);
  messages->clear();
  // Builds one line for each note, as in "FILE:12: message", leaving out the file when it is empty
  // and the line when it is not above 0. A note with neither starts without a leading space.
  for (const PackNote& n : result.notes) {
    *messages += n.file.empty() ? std::string() : n.file + ":";
    if (n.line > 0) *messages += std::to_string(n.line) + ":";
    *messages += (messages->empty() || messages->back() == '\n' ? "" : " ") + n.message;
    // The note's own trailing line ends are stripped before one "\n" is added, so notes that come
    // with and without a line end look alike.
    while (!messages->empty() && (messages->back() == '\n' || messages->back() == '\r')) {
      messages->pop_back();
    }
    *messages += "\n";
  }
  // True can still come with notes in *messages; the caller has to look at both.
  return result.loaded;
}

}  // namespace

// Keys overlay what *settings already holds: a key that is absent keeps the caller's value, and a
// repeated key takes its last value. On failure the lines before the fault have already been
// stored, so *settings is then only partly read.
bool pack_read_settings(const std::string& text, PackSettings* settings, std::string* error) {
  // Every line within its bound first, then the settings.
  if (!pack_source_lines_within(PACK_SRC_SETTINGS, text, nullptr, error)) return false;
  std::vector<KeyValueLine> pairs;
  int bad_line = 0;
  const bool whole = key_value_lines(text, &pairs, &bad_line);
  // Read once the vocabulary is known, whichever line names it.
  std::string unsaid;
  // 0 means that no line gave the key. The line number, not the text, records its presence, so an
  // empty "unsaid=" is still checked and refused.
  int unsaid_line = 0;
  // Each branch stores its value and leaves its verdict in ok, so the single check after the chain
  // reports a bad value with its line. Some branches store before that check, which is why a
  // refused value may remain in *settings.
  for (const KeyValueLine& pair : pairs) {
    const int n = pair.line;
    const std::string key(pair.key);
    const std::string value(pair.value);
    bool ok = true;
    if (key == "code") {
      ok = !value.empty() && value.find_first_of("/\\ ") == std::string::npos;
      settings->code = value;
    } else if (key == "id") {
      ok = text_parse_int(value, 1, INT32_MAX, &settings->id);
    } else if (key == "version") {
      ok = !value.empty();
      settings->version = value;
    } else if (key == VOCABULARY_CONFIG_KEY) {
      ok = pack_read_vocabulary(value, &settings->vocabulary);
    } else if (key == "voice") {
      ok = !value.empty();
      settings->voice.voice = value;
    } else if (key == "rate") {
      ok = text_parse_int(value, 80, 450, &settings->voice.rate);
    } else if (key == "pitch") {
      ok = text_parse_int(value, 0, 100, &settings->voice.pitch);
    } else if (key == "range") {
      ok = text_parse_int(value, 0, 100, &settings->voice.range);
    } else if (key == "join_silence") {
      ok = text_parse_int(value, 0, JOIN_SILENCE_MAX_MS, &settings->join_silence_ms);
    } else if (key == LEAD_IN_KEY) {
      ok = text_parse_int(value, 0, LEAD_IN_MAX_MS, &settings->lead_in_ms);
    } else if (key == "carrier") {
      // The carrier sentence must contain the slot, since that is where the prompt to be spoken
      // goes.
      ok = value.find(CARRIER_SLOT) != std::string::npos;
      settings->voice.carrier = value;
    } else if (key == COVERAGE_KEY) {
      ok = pack_read_coverage(value, &settings->coverage);
    } else if (key == UNSAID_KEY) {
      // Only kept here: checking it takes the vocabulary and the code, and either may stand on a
      // later line.
      unsaid = value;
      unsaid_line = n;
    } else {
      *error = pack_line_error(PACK_SRC_SETTINGS, n, "unknown key '" + key + "'");
      return false;
    }
    if (!ok) {
      *error = pack_line_error(PACK_SRC_SETTINGS, n, "bad value for '" + key + "'");
      return false;
    }
  }
  // Tested after the loop, so a bad key or value among the pairs that were read is reported ahead
  // of the line that has no key=value form.
  if (!whole) {
    *error = pack_line_error(PACK_SRC_SETTINGS, bad_line, "expected key=value");
    return false;
  }
  // All pairs are applied by now, so the names are checked against the final vocabulary and the
  // language of the final code, or their defaults when the file sets neither.
  if (unsaid_line > 0 && !pack_read_unsaid(unsaid, settings->vocabulary, tts_find_language(settings->code),
                                            &settings->unsaid)) {
    *error = pack_line_error(PACK_SRC_SETTINGS, unsaid_line,
                             std::string("bad value for '") + UNSAID_KEY +
                                 "': prompt names of the vocabulary, each once");
    return false;
  }
  return true;
}

// Adds to what *sources holds, so a name already there counts as a duplicate. Entries before a
// faulty line stay in *sources when this returns false.
bool pack_parse_transcripts(const std::string& text, PackSources* sources, std::string* error) {
  // Every line within its bound first, then the transcripts.
  if (!pack_source_lines_within(PACK_SRC_TRANSCRIPTS, text, nullptr, error)) return false;
  std::vector<TranscriptLine> entries;
  int bad_line = 0;
  std::string bad;
  const bool whole = transcript_lines(text, &entries, &bad_line, &bad);
  for (const TranscriptLine& entry : entries) {
    const int n = entry.line;
    const std::string name(entry.name);
    Transcript t;
    t.text = std::string(entry.text);
    t.line = n;
    bool malformed = false;
    t.silence_ms = silence_directive(t.text, &malformed);
    if (malformed) {
      *error = pack_line_error(PACK_SRC_TRANSCRIPTS, n, "silence is written {silence MS}");
      return false;
    }
    // 0 counts as silence too: "{silence 0}" is a silent prompt of no length, while -1 marks
    // spoken text. The directive is cleared so that it is not taken for words.
    if (t.silence_ms >= 0) t.text.clear();
    else if (t.text.empty()) {
      *error = pack_line_error(PACK_SRC_TRANSCRIPTS, n, "no text for '" + name + "'");
      return false;
    }
    // Must come before the insertion: emplace would quietly keep the first text while push_back
    // listed the name a second time. The check keeps the map and the order list at the same names,
    // each once.
    if (sources->transcripts.count(name)) {
      *error = pack_line_error(PACK_SRC_TRANSCRIPTS, n, "'" + name + "' is transcribed twice");
      return false;
    }
    // The map sorts by name, so the file order is kept apart: z_extra, p_a, b_extra would come out
    // of the map as b_extra, p_a, z_extra.
    sources->transcripts.emplace(name, t);
    sources->transcript_order.push_back(name);
  }
  if (!whole) {
    *error = pack_line_error(PACK_SRC_TRANSCRIPTS, bad_line, bad);
    return false;
  }
  return true;
}

namespace {

// A source file a pack may leave out: false with *error when one is there but cannot be read.
bool read_optional_source(const std::string& path, std::string* text, bool* present,
                          std::string* error) {
  std::string why;
  if (pack_read_optional_file(path, text, present, &why)) return true;
  *error = pack_cannot_read(path, why);
  return false;
}

}  // namespace

bool pack_read_settings_file(const std::string& dir, PackSettings* settings, std::string* error) {
  std::string text;
  bool present = false;
  // A missing file is a success that leaves *settings as it was; a file that is there must both
  // read and parse.
  return read_optional_source(plat_path_join(dir, PACK_SRC_SETTINGS), &text, &present, error) &&
         (!present || pack_read_settings(text, settings, error));
}

bool pack_read_transcript_files(const std::string& dir, PackSources* sources,
                                std::string* error) {
  const std::string transcripts_path = plat_path_join(dir, PACK_SRC_TRANSCRIPTS);
  std::string text, why;
  if (!pack_read_file(transcripts_path, &text, &why)) {
    *error = pack_cannot_read(transcripts_path, why);
    return false;
  }
  // Copies names and texts into *sources, so the buffer can be used again for the recordings file
  // below.
  if (!pack_parse_transcripts(text, sources, error)) return false;
  bool present = false;
  return read_optional_source(plat_path_join(dir, PACK_SRC_RECORDINGS), &text, &present, error) &&
         (!present || pack_parse_recording_map(text, &sources->recording_map, error));
}

bool pack_load_sources(const std::string& dir, PackSources* sources, std::string* error) {
  // The settings come first because the reader further down is given their id.
  if (!pack_read_settings_file(dir, &sources->settings, error)) return false;
  const std::string rules_path = plat_path_join(dir, PACK_SRC_RULES);
  const std::string contents_path = plat_path_join(dir, PACK_SRC_CONTENTS);
  // Pairs each path with the field that receives its text. The raw texts stay in *sources beside
  // the parsed lists.
  const std::pair<const std::string*, std::string*> files[] = {
      {&rules_path, &sources->rules_text}, {&contents_path, &sources->contents_text}};
  for (const auto& [path, into] : files) {
    std::string why;
    if (!pack_read_file(*path, into, &why)) {
      *error = pack_cannot_read(*path, why);
      return false;
    }
  }
  // Read before the rules are parsed, so an unreadable file or a bad transcript line is reported
  // ahead of faults in the rules or contents.
  if (!pack_read_transcript_files(dir, sources, error)) return false;
  std::string messages;
  const bool loaded =
      load_language(rules_path, sources->rules_text, contents_path, sources->contents_text,
                    sources->settings.id, &sources->rules, &sources->contents, &messages);
  // Stricter than the reader: a file it loaded but had something to say about is refused as well.
  if (!loaded || !messages.empty()) {
    *error = "the rules or contents file has faults:\n" + messages;
    return false;
  }
  return true;
}

std::vector<RuleRecording> pack_rule_recordings(const RuleList& rules) {
  std::vector<RuleRecording> out;
  // Keyed by the item text as written, not by the base name; callers that need each prompt name
  // once pass the names through a NameList.
  std::set<std::string> seen;
  for (const Rule& rule : rules) {
    for (const PromptItem& item : rule.prompts) {
      // The composer speaks every item but a slot reference ("#1") as a recording.
      if (!item.text.empty() && item.text[0] == '#') continue;
      // insert().second is true only for the first sighting, so the entry carries the first rule
      // that names the recording.
      if (seen.insert(item.text).second) {
        out.push_back({item.text, tts_prompt_base_name(item.text), rule.name});
      }
    }
  }
  return out;
}

std::vector<std::string> pack_required_prompts(const RuleList& rules, Vocabulary vocabulary,
                                               PromptCoverage coverage,
                                               const UnsaidPrompts& unsaid, std::string_view code) {
  // Names keep the place where they were first added and repeats are dropped. A rule item "M1.wav"
  // therefore adds nothing when the verbalisers already gave M1.
  NameList names;
  for (const std::string& n :
       pack_verbaliser_prompts(rules, vocabulary, coverage, tts_find_language(code), unsaid)) {
    names.add(n);
  }
  for (const RuleRecording& r : pack_rule_recordings(rules)) names.add(r.name);
  return names.take();
}

std::vector<std::string> pack_source_prompts(const PackSources& sources) {
  const PackSettings& ps = sources.settings;
  NameList names;
  for (const std::string& n :
       pack_required_prompts(sources.rules, ps.vocabulary, ps.coverage, ps.unsaid, ps.code)) {
    names.add(n);
  }
  // Most transcribed names may already be required ones; only the others extend the list, in file
  // order.
  for (const std::string& n : sources.transcript_order) names.add(n);
  for (const auto& [n, files] : sources.recording_map) names.add(n);
  return names.take();
}

// The result points either into sources.transcripts or at *from_contents, so it lasts no longer
// than the one it points to, and another call with the same scratch object may overwrite it.
const Transcript* pack_transcript_of(const PackSources& sources, const std::string& name,
                                     Transcript* from_contents) {
  auto it = sources.transcripts.find(name);
  // A transcript wins over the contents even when it is a silence, whose text is empty.
  if (it != sources.transcripts.end()) return &it->second;
  const std::string recording = name + ".wav";
  for (const ContentsEntry& e : sources.contents) {
    if (e.name != recording) continue;
    const std::string_view text = text_trim_blanks(e.description);
    if (!text.empty()) {
      *from_contents = Transcript{std::string(text), -1, 0};
      return from_contents;
    }
  }
  return nullptr;
}

// The sources of a language pack: its settings, the plain rules and contents files, and the
// transcripts from which the synthetic voice speaks each prompt.
//
// transcripts.txt: one prompt a line, "NAME<TAB>TEXT" (NAME the prompt name without ".wav",
// TEXT UTF-8 Spanish to speak); "{silence MS}" as the text makes MS milliseconds of silence.
// Lines starting with "#" and blank lines are skipped. A rule recording without a transcript is
// spoken from its contents description.
//
// pack.cfg: "key=value" lines: code, id, version (the pack's configuration keys), optionally
// vocabulary (the extended prompt vocabulary the pack records), voice, rate, pitch, range (the
// synthetic voice; carrier, a sentence with "{}" in which every synthesised prompt is spoken),
// join_silence (milliseconds of silence kept after every spoken or recorded
// prompt; 0, the default, keeps none), lead_in (pack_lead_in.h), coverage and unsaid
// (pack_voice_sources.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lang_es_mx/vocabulary_choice.h"
#include "langpack/language_table.h"
#include "pack_build/pack_voice_sources.h"
#include "sound_prep/synth.h"

// The code of a pack whose pack.cfg names none.
inline constexpr std::string_view PACK_DEFAULT_CODE = "es-mx";

struct PackSettings {
  std::string code{PACK_DEFAULT_CODE};
  int32_t id = 1;
  std::string version = "1.0";
  Vocabulary vocabulary = Vocabulary::BASE;
  VoiceSettings voice;
  int join_silence_ms = 0;
  int lead_in_ms = 0;  // 0: no lead-in
  PromptCoverage coverage = PromptCoverage::ALL;
  UnsaidPrompts unsaid;
};

struct Transcript {
  std::string text;     // what is spoken; empty for silence
  int silence_ms = -1;  // >= 0: a silent prompt of this length
  int line = 0;         // line in the transcript file
};

struct PackSources {
  PackSettings settings;
  std::string rules_text;     // plain
  std::string contents_text;  // plain
  RuleList rules;
  ContentsList contents;
  std::map<std::string, Transcript> transcripts;
  std::vector<std::string> transcript_order;  // names in file order
  RecordingMap recording_map;                 // recordings.txt, when the pack has one
};

// Reads "key=value" settings; false with *error naming the line on a bad line or key.
bool pack_read_settings(const std::string& text, PackSettings* settings, std::string* error);
// Parses a transcript file; false with *error naming the line.
bool pack_parse_transcripts(const std::string& text, PackSources* sources, std::string* error);

// pack.cfg of a sources directory, when it has one; false with *error on a bad line.
bool pack_read_settings_file(const std::string& dir, PackSettings* settings, std::string* error);
// transcripts.txt of a sources directory and its recordings.txt, when it has one; false with
// *error when the transcripts cannot be read or either file has a bad line.
bool pack_read_transcript_files(const std::string& dir, PackSources* sources,
                                std::string* error);

// Reads the sources of a pack directory. The rules and contents go through the system's own
// reader; any line it reports makes the load fail, with the reader's messages in *error.
bool pack_load_sources(const std::string& dir, PackSources* sources, std::string* error);

// A recording that rule items name.
struct RuleRecording {
  std::string item;  // as the rule writes it ("p_hola.wav")
  std::string name;  // the prompt base name the loader looks for ("p_hola")
  std::string rule;  // the first rule that names it
};

// Every recording the rules can speak (plain items and alternatives; slot references are
// none), each item text once, in rule order. The one walk over the rules' recordings.
std::vector<RuleRecording> pack_rule_recordings(const RuleList& rules);

// The prompts a pack must hold: every name the verbalisers of its language (by its code) emit
// in the pack's vocabulary (or only those its slots reach, by coverage; none it declares
// unsaid), then the rule recordings.
std::vector<std::string> pack_required_prompts(const RuleList& rules,
                                               Vocabulary vocabulary = Vocabulary::BASE,
                                               PromptCoverage coverage = PromptCoverage::ALL,
                                               const UnsaidPrompts& unsaid = {},
                                               std::string_view code = PACK_DEFAULT_CODE);

// Every prompt the sources make, each once: the required prompts (by the sources' rules,
// vocabulary and coverage), then the other transcribed prompts in file order, then the other
// prompts the recording map names.
std::vector<std::string> pack_source_prompts(const PackSources& sources);

// The text that speaks a prompt: its transcript, or the contents description of NAME.wav;
// nothing when there is neither.
const Transcript* pack_transcript_of(const PackSources& sources, const std::string& name,
                                     Transcript* from_contents);

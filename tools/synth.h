// The synthetic voice of the default pack. The synthesiser carries state from one utterance to
// the next, so every utterance is spoken in a fresh worker process (pack_workers.h) forked
// after tts_synth_open: each prompt's sound then depends on its own text alone, and a pack
// rebuilt in part has the same bytes as one built whole.
#pragma once

#include <optional>
#include <string>

#include "tools/recording.h"

struct VoiceSettings {
  std::string voice = "es-419";  // Latin-American Spanish
  int rate = 150;                // words per minute
  int pitch = 50;                // 0..100
  int range = 50;                // pitch range, 0..100
};

// Starts the synthesiser with the voice; false (and *error) when it or the voice is missing.
bool tts_synth_open(const VoiceSettings& voice, std::string* error);
// The synthesiser's version text (part of what a built prompt depends on).
std::string tts_synth_version();
// Speaks one UTF-8 text in this process; nothing (and *error) on failure. Call it once per
// process, in a worker forked after tts_synth_open.
std::optional<AudioClip> tts_synth_speak(const std::string& text, std::string* error);

// The synthetic voice of the default pack. The synthesiser carries state from one utterance to
// the next and starts a thread of its own, so it is started and used only inside worker
// processes (pack_workers.h), one utterance per worker, forked from a parent that never
// started it: each prompt's sound then depends on its own text alone, and a pack rebuilt in
// part has the same bytes as one built whole.
#pragma once

#include <optional>
#include <string>

#include "sound_prep/recording.h"

struct VoiceSettings {
  std::string voice = "es-419";  // Latin-American Spanish
  int rate = 150;                // words per minute
  int pitch = 50;                // 0..100
  int range = 50;                // pitch range, 0..100
  // Empty: each prompt is spoken alone. Otherwise a sentence holding CARRIER_SLOT: each prompt
  // is spoken in its place and cut out at its word boundaries, so that it keeps the pitch and
  // pace of running speech (pack.cfg "carrier").
  std::string carrier;
};

constexpr const char* CARRIER_SLOT = "{}";

// The synthesiser's version text (part of what a built prompt depends on); safe in the parent.
std::string tts_synth_version();
// In a worker: starts the synthesiser with the voice; false (and *error) when it or the voice
// is missing.
bool tts_synth_open(const VoiceSettings& voice, std::string* error);
// In a worker: speaks one UTF-8 text (inside the voice's carrier sentence when it has one),
// starting the synthesiser first when needed; nothing (and *error) on failure.
std::optional<AudioClip> tts_synth_speak(const VoiceSettings& voice, const std::string& text,
                                         std::string* error);

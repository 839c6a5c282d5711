// One run's sound: the sample buffer the announcement is built in, and what the prompt loader
// learnt of each prompt it was asked for. A run owns one; each explanation and test its own, so
// that nothing one of them read or found missing is seen by another.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "audio/sample_buffer.h"

// What the loader learnt of a prompt: missing, or where its whole recording stands in the buffer.
struct KnownPrompt {
  bool missing = false;
  std::string reason;  // of a missing one: why its file could not be opened ("" when no file was tried)
  int32_t offset = 0;
  int32_t size = 0;
};

struct SoundStore {
  SampleBuffer buffer;
  // The prompt directory the known prompts are of (another one starts afresh), and what is
  // known there, by base name.
  std::string known_dir;
  std::unordered_map<std::string, KnownPrompt> known;
  int32_t stored = 0;  // the buffer's first bytes hold the recordings read
};

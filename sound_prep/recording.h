// From sound to a stored prompt: any clip (synthesised, or read from a voice talent's file) is
// brought to 8000 Hz, trimmed of leading and trailing silence, brought to the common loudness,
// encoded as mu-law and given the pack's join silence and the tail that the loader cuts at
// every join.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/prompt_loader.h"

// Mono samples in [-1, 1] at a sample rate.
struct AudioClip {
  std::vector<float> samples;
  int rate = 0;
};

// The stored format: one mu-law byte per sample at this rate.
constexpr int PROMPT_RATE = 8000;
// Silence appended to every prompt: the bytes the loader drops at each join.
constexpr size_t PROMPT_TAIL_BYTES = static_cast<size_t>(PROMPT_TAIL_CUT);
// A sample belongs to the sound when it reaches this fraction of the clip's peak (-34 dB).
constexpr float TRIM_THRESHOLD = 0.02f;
// Kept around the sound when trimming, in milliseconds: a soft onset before it, and after it
// the short breath that paces one prompt from the next.
constexpr int TRIM_LEAD_MS = 10;
constexpr int TRIM_TAIL_MS = 50;
// Fades at both ends, so that no join clicks.
constexpr int FADE_MS = 4;
// Loudness: the RMS of the speaking frames (20 ms frames within 20 dB of the loudest) is
// brought to this level (-18 dBFS), unless the peak would then pass PEAK_LIMIT.
constexpr int LOUDNESS_FRAME_MS = 20;
constexpr float LOUDNESS_FRAME_FLOOR = 0.1f;
constexpr float TARGET_RMS = 0.125f;
constexpr float PEAK_LIMIT = 0.95f;

// Silence a pack may keep after every spoken prompt, beyond what the loader cuts, so that
// joined prompts do not run into each other (pack.cfg "join_silence", milliseconds).
constexpr int JOIN_SILENCE_MAX_MS = 1000;

// The stored bytes of a clip: resampled, trimmed, normalised, mu-law, then join_silence_ms of
// silence and the tail. Nothing (and *error set) for a clip without sound or when the
// resampler fails.
std::optional<std::vector<uint8_t>> tts_condition_prompt(const AudioClip& clip, int join_silence_ms,
                                                         std::string* error);

// One clip from several recordings spoken one after the other (a prompt a talent's set holds
// in parts): each is brought to the stored rate and trimmed of its own leading and trailing
// silence, keeping the trim margins, then they are joined. Nothing (and *error) when a part
// has no sound or the resampler fails.
std::optional<AudioClip> tts_join_clips(const std::vector<AudioClip>& parts, std::string* error);

// The stored bytes of a silent prompt of ms milliseconds (the tail included, no join silence:
// a pause is exactly as long as it says).
std::vector<uint8_t> tts_silence_prompt(int ms);

// The file extensions tried for a prompt's own recording, in order.
extern const char* const RECORDING_EXTENSIONS[];
extern const size_t RECORDING_EXTENSION_COUNT;

// The recording of a prompt in dir (NAME.wav, NAME.flac, ...), or nothing.
std::optional<std::string> tts_find_recording(const std::string& dir, const std::string& name);

// Reads a sound file of any format and rate the sound-file library knows, channels mixed to
// mono.
std::optional<AudioClip> tts_read_recording(const std::string& path, std::string* error);

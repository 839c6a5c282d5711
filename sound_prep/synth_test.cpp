// The synthetic voice: a prompt spoken inside a carrier sentence is cut out at its own words.
// Each case runs in a worker, as the build runs the synthesiser.
#include "sound_prep/synth.h"

#include <gtest/gtest.h>

#include "pack_build/pack_workers.h"

namespace {

// Seconds of sound the synthesiser makes for a text with a voice, spoken in a worker and
// trimmed as a stored prompt is (without the tail).
double seconds_of(const VoiceSettings& voice, const std::string& text, std::string* error) {
  WorkerResult result;
  pack_run_workers(
      1, 1,
      [&](size_t) {
        WorkerResult r;
        std::string why;
        auto clip = tts_synth_speak(voice, text, &why);
        auto bytes = clip ? tts_condition_prompt(*clip, 0, &why) : std::nullopt;
        r.ok = bytes.has_value();
        r.bytes = bytes ? std::to_string(static_cast<double>(bytes->size() - PROMPT_TAIL_BYTES) /
                                         PROMPT_RATE)
                        : why;
        return r;
      },
      [&](size_t, const WorkerResult& r) { result = r; });
  if (!result.ok) {
    *error = result.bytes;
    return -1;
  }
  return std::stod(result.bytes);
}

TEST(Synth, CarrierCutsThePromptOutOfTheSentence) {
  VoiceSettings alone;
  VoiceSettings carried;
  carried.carrier = "Le digo que {}, para usted.";
  std::string error;
  const double sentence = seconds_of(alone, "Le digo que doscientos, para usted.", &error);
  if (sentence < 0) GTEST_SKIP() << "no synthesiser: " << error;
  const double word = seconds_of(alone, "doscientos", &error);
  const double cut = seconds_of(carried, "doscientos", &error);
  ASSERT_GT(cut, 0) << error;
  // Without the carrier's words: about as long as the word alone.
  EXPECT_LT(cut, sentence * 0.6);
  EXPECT_NEAR(cut, word, word * 0.25) << "sentence " << sentence;
  // A text without words has no place in the sentence.
  EXPECT_LT(seconds_of(carried, "", &error), 0);
  EXPECT_FALSE(error.empty());
}

}  // namespace

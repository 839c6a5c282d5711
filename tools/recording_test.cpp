// Conditioning of prompts: rate, trimming, loudness, the tail, and reading recordings.
#include "tools/recording.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/mulaw.h"
#include "tools/pack_test_util.h"

namespace {

AudioClip tone_clip(int rate, double seconds, float amplitude, double lead_silence) {
  AudioClip c;
  c.rate = rate;
  const int lead = static_cast<int>(lead_silence * rate);
  const int n = static_cast<int>(seconds * rate);
  c.samples.assign(static_cast<size_t>(lead), 0.0f);
  for (int i = 0; i < n; ++i) {
    c.samples.push_back(amplitude * static_cast<float>(std::sin(2 * M_PI * 300.0 * i / rate)));
  }
  c.samples.insert(c.samples.end(), static_cast<size_t>(lead), 0.0f);
  return c;
}

double rms_of(const std::vector<uint8_t>& bytes) {
  double sum = 0;
  for (uint8_t b : bytes) sum += std::pow(mulaw_decode(b) / 32768.0, 2);
  return std::sqrt(sum / static_cast<double>(bytes.size()));
}

TEST(ConditionPrompt, ResamplesTrimsAndAppendsTheTail) {
  std::string error;
  // One second of tone between one second of silence on each side, at 22050 Hz.
  auto bytes = tts_condition_prompt(tone_clip(22050, 1.0, 0.3f, 1.0), &error);
  ASSERT_TRUE(bytes) << error;
  const size_t sound = bytes->size() - PROMPT_TAIL_BYTES;
  const size_t expected = PROMPT_RATE + PROMPT_RATE * (TRIM_LEAD_MS + TRIM_TAIL_MS) / 1000;
  EXPECT_NEAR(static_cast<double>(sound), static_cast<double>(expected), 40.0);
  for (size_t i = sound; i < bytes->size(); ++i) ASSERT_EQ((*bytes)[i], MULAW_SILENCE);
  // Faded in: the first byte is silence.
  EXPECT_EQ(mulaw_decode((*bytes)[0]), 0);
}

TEST(ConditionPrompt, BringsQuietAndLoudClipsToOneLoudness) {
  std::string error;
  auto quiet = tts_condition_prompt(tone_clip(16000, 0.5, 0.02f, 0.1), &error);
  auto loud = tts_condition_prompt(tone_clip(48000, 0.5, 0.6f, 0.1), &error);
  ASSERT_TRUE(quiet && loud) << error;
  // A sine's peak is sqrt(2) times its RMS, far below the peak limit at the target level.
  EXPECT_NEAR(rms_of(*quiet), TARGET_RMS, 0.02);
  EXPECT_NEAR(rms_of(*loud), TARGET_RMS, 0.02);
  EXPECT_NEAR(rms_of(*quiet), rms_of(*loud), 0.005);
}

TEST(ConditionPrompt, RefusesSilence) {
  std::string error;
  AudioClip silent;
  silent.rate = 8000;
  silent.samples.assign(8000, 0.0f);
  EXPECT_FALSE(tts_condition_prompt(silent, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(tts_condition_prompt(AudioClip{}, &error));
}

TEST(SilencePrompt, IsTheLengthPlusTheTail) {
  const std::vector<uint8_t> s = tts_silence_prompt(300);
  EXPECT_EQ(s.size(), 2400u + PROMPT_TAIL_BYTES);
  for (uint8_t b : s) ASSERT_EQ(b, MULAW_SILENCE);
}

TEST(ReadRecording, MixesChannelsAndKeepsTheRate) {
  PackTempDir dir;
  pack_test_write_tone(dir.file("p_hola.wav"), 44100, 250, 0.5);
  auto found = tts_find_recording(dir.path(), "p_hola");
  ASSERT_TRUE(found);
  EXPECT_FALSE(tts_find_recording(dir.path(), "p_adios"));
  std::string error;
  auto clip = tts_read_recording(*found, &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->rate, 44100);
  EXPECT_EQ(clip->samples.size(), 44100u + 44100u / 4);
  float peak = 0;
  for (float x : clip->samples) peak = std::max(peak, std::fabs(x));
  EXPECT_NEAR(peak, 0.5, 0.01);  // the mean of two equal channels
}

TEST(ReadRecording, ReportsAFileThatIsNoSound) {
  PackTempDir dir;
  pack_test_write(dir.file("x.wav"), "not a sound file");
  std::string error;
  EXPECT_FALSE(tts_read_recording(dir.file("x.wav"), &error));
  EXPECT_NE(error.find("x.wav"), std::string::npos);
}

}  // namespace

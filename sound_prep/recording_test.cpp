// Conditioning of prompts: rate, trimming, loudness, the tail, joining parts, and reading
// recordings.
#include "sound_prep/recording.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pack_build/pack_test_util.h"
#include "sound_prep/mulaw.h"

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
  auto bytes = tts_condition_prompt(tone_clip(22050, 1.0, 0.3f, 1.0), 0, &error);
  ASSERT_TRUE(bytes) << error;
  const size_t sound = bytes->size() - PROMPT_TAIL_BYTES;
  const size_t expected = PROMPT_RATE + PROMPT_RATE * (TRIM_LEAD_MS + TRIM_TAIL_MS) / 1000;
  EXPECT_NEAR(static_cast<double>(sound), static_cast<double>(expected), 40.0);
  for (size_t i = sound; i < bytes->size(); ++i) ASSERT_EQ((*bytes)[i], MULAW_SILENCE);
  // Faded in: the first byte is silence.
  EXPECT_EQ(mulaw_decode((*bytes)[0]), 0);
}

// At the stored rate nothing is resampled, so the length is exact: the sound from its first to
// its last loud sample with the trim margins, then the join silence, then the loader's tail.
TEST(ConditionPrompt, StoresTheSoundThenTheJoinSilenceThenTheTail) {
  AudioClip c;
  c.rate = PROMPT_RATE;
  c.samples.assign(2000, 0.0f);
  for (int i = 0; i < 4000; ++i) c.samples.push_back(i % 2 ? 0.5f : -0.5f);
  c.samples.insert(c.samples.end(), 2000, 0.0f);
  const size_t sound = 4000 + PROMPT_RATE * (TRIM_LEAD_MS + TRIM_TAIL_MS) / 1000;
  const struct {
    int join_ms;
    size_t silent_bytes;
  } cases[] = {{0, 150}, {75, 600 + 150}, {150, 1200 + 150}, {JOIN_SILENCE_MAX_MS + 5, 8000 + 150}};
  for (const auto& k : cases) {
    std::string error;
    auto bytes = tts_condition_prompt(c, k.join_ms, &error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_EQ(bytes->size(), sound + k.silent_bytes) << k.join_ms;
    for (size_t i = sound; i < bytes->size(); ++i) ASSERT_EQ((*bytes)[i], MULAW_SILENCE) << i;
    // The sound reaches to its end margin (the fade leaves its last few samples quiet).
    const size_t last_loud = 2000 + 4000 - 1 - (2000 - PROMPT_RATE * TRIM_LEAD_MS / 1000);
    EXPECT_GT(std::abs(mulaw_decode((*bytes)[last_loud])), 1000) << k.join_ms;
  }
}

// The converter keeps the telephone band whole and removes what would fold into it: a 3.3 kHz
// tone keeps its level beside a 1 kHz one, and a 6 kHz tone above the new Nyquist is gone.
TEST(ConditionPrompt, ResamplingKeepsTheTelephoneBandAndDropsWhatWouldAlias) {
  auto level_at = [](const std::vector<uint8_t>& bytes, double hz) {  // Goertzel power
    double s1 = 0, s2 = 0;
    const double coeff = 2 * std::cos(2 * M_PI * hz / PROMPT_RATE);
    for (uint8_t b : bytes) {
      const double s0 = mulaw_decode(b) / 32768.0 + coeff * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
  };
  for (int rate : {16000, 22050, 44100}) {
    AudioClip c;
    c.rate = rate;
    for (int i = 0; i < rate; ++i) {
      const double t = static_cast<double>(i) / rate;
      c.samples.push_back(static_cast<float>(0.2 * std::sin(2 * M_PI * 1000 * t) +
                                             0.2 * std::sin(2 * M_PI * 3300 * t)));
    }
    std::string error;
    auto bytes = tts_condition_prompt(c, 0, &error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_NEAR(10 * std::log10(level_at(*bytes, 3300) / level_at(*bytes, 1000)), 0.0, 0.2) << rate;
    // 6 kHz would alias to 2 kHz: it must come out 50 dB under the 1 kHz tone.
    for (size_t i = 0; i < c.samples.size(); ++i) {
      c.samples[i] = static_cast<float>(0.2 * std::sin(2 * M_PI * 1000 * i / rate) +
                                        (rate > 12000 ? 0.2 * std::sin(2 * M_PI * 6000.0 * i / rate) : 0));
    }
    bytes = tts_condition_prompt(c, 0, &error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_LT(10 * std::log10(level_at(*bytes, 2000) / level_at(*bytes, 1000)), -50.0) << rate;
  }
}

TEST(ConditionPrompt, BringsQuietAndLoudClipsToOneLoudness) {
  std::string error;
  auto quiet = tts_condition_prompt(tone_clip(16000, 0.5, 0.02f, 0.1), 0, &error);
  auto loud = tts_condition_prompt(tone_clip(48000, 0.5, 0.6f, 0.1), 0, &error);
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
  EXPECT_FALSE(tts_condition_prompt(silent, 0, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(tts_condition_prompt(AudioClip{}, 0, &error));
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

// Parts are trimmed one by one and joined at the stored rate: the join is the sum of the
// parts' sounds with their margins, whatever each part's rate.
TEST(JoinClips, TrimsEachPartAndJoinsThem) {
  auto part = [](int rate, int loud) {
    AudioClip c;
    c.rate = rate;
    c.samples.assign(static_cast<size_t>(rate / 4), 0.0f);
    for (int i = 0; i < loud; ++i) c.samples.push_back(i % 2 ? 0.4f : -0.4f);
    c.samples.insert(c.samples.end(), static_cast<size_t>(rate / 4), 0.0f);
    return c;
  };
  std::string error;
  const size_t margins = PROMPT_RATE * (TRIM_LEAD_MS + TRIM_TAIL_MS) / 1000;
  auto joined = tts_join_clips({part(PROMPT_RATE, 1000), part(PROMPT_RATE, 2000)}, &error);
  ASSERT_TRUE(joined) << error;
  EXPECT_EQ(joined->rate, PROMPT_RATE);
  EXPECT_EQ(joined->samples.size(), 1000 + 2000 + 2 * margins);
  EXPECT_TRUE(tts_join_clips({part(16000, 2000), part(PROMPT_RATE, 10)}, &error));
  AudioClip silent;
  silent.rate = PROMPT_RATE;
  silent.samples.assign(100, 0.0f);
  EXPECT_FALSE(tts_join_clips({part(PROMPT_RATE, 100), silent}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace

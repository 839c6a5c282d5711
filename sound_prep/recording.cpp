// The conditioning of every prompt and the reading of recorded prompts.
#include "sound_prep/recording.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "langpack/language_reader.h"
#include "pack_build/pack_util.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "sound_prep/mulaw.h"

namespace {

// The converter to the stored rate. Against SRC_SINC_BEST_QUALITY on the default pack's speech
// (bench/resampler_compare), its difference below 3.4 kHz is 74 dB under the signal, far under
// the 37 dB of mu-law's own noise, and it costs a quarter as much; it rolls off only above
// 3.5 kHz, beyond the telephone band. SRC_SINC_FASTEST already loses 4 dB at 3.3 kHz.
constexpr int PROMPT_CONVERTER = SRC_SINC_MEDIUM_QUALITY;

// Multiplies before dividing, so short times keep their samples: 10 ms at 8000 is 80000 / 1000 =
// 80. ms must not be negative, since the cast would make it a huge count.
size_t ms_to_samples(int ms, int rate) { return static_cast<size_t>(ms) * rate / 1000; }

// Needs a positive clip.rate, which both callers check first, because the ratio divides by it.
bool resample(const AudioClip& clip, std::vector<float>* out, std::string* error) {
  if (clip.rate == PROMPT_RATE) {
    *out = clip.samples;
    return true;
  }
  const double ratio = static_cast<double>(PROMPT_RATE) / clip.rate;
  // Room for the expected length plus 16 spare samples: 16000 samples at 16000 Hz give 8000 + 16.
  out->assign(static_cast<size_t>(std::ceil(clip.samples.size() * ratio)) + 16, 0.0f);
  SRC_DATA d{};
  d.data_in = clip.samples.data();
  d.input_frames = static_cast<long>(clip.samples.size());
  d.data_out = out->data();
  d.output_frames = static_cast<long>(out->size());
  d.src_ratio = ratio;
  const int rc = src_simple(&d, PROMPT_CONVERTER, 1);
  if (rc != 0) {
    *error = std::string("resampling failed: ") + src_strerror(rc);
    return false;
  }
  // Cuts the buffer to what the converter produced; the unused zeros would otherwise count as
  // sound length.
  out->resize(static_cast<size_t>(d.output_frames_gen));
  return true;
}

float peak_of(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  return peak;
}

// Keeps the sound with its margins; false when nothing reaches the threshold.
bool trim(std::vector<float>* s) {
  const float peak = peak_of(*s);
  if (peak <= 0.0f) return false;
  // Relative to the clip's own peak, so quiet and loud recordings are trimmed alike: a peak of 0.5
  // gives 0.01.
  const float threshold = peak * TRIM_THRESHOLD;
  size_t first = 0;
  while (first < s->size() && std::fabs((*s)[first]) < threshold) ++first;
  // last is one past the final loud sample, so [first, last) is the sound.
  size_t last = s->size();
  while (last > first && std::fabs((*s)[last - 1]) < threshold) --last;
  if (first >= last) return false;
  const size_t lead = ms_to_samples(TRIM_LEAD_MS, PROMPT_RATE);
  const size_t tail = ms_to_samples(TRIM_TAIL_MS, PROMPT_RATE);
  // The comparison keeps the unsigned subtraction from wrapping when the sound starts within the
  // lead margin. With sound in [2000, 6000), a lead of 80 and a tail of 400, samples 1920 up to
  // 6400 stay if the clip is that long.
  const size_t begin = first > lead ? first - lead : 0;
  const size_t end = std::min(s->size(), last + tail);
  *s = std::vector<float>(s->begin() + static_cast<std::ptrdiff_t>(begin),
                          s->begin() + static_cast<std::ptrdiff_t>(end));
  return true;
}

void fade(std::vector<float>* s) {
  // Half the length at most, so the two ramps never overlap; a single sample gives n = 0 and is
  // left alone. At 8000 Hz the 4 ms are 32 samples, and the outermost sample at each end becomes
  // 0.
  const size_t n = std::min(ms_to_samples(FADE_MS, PROMPT_RATE), s->size() / 2);
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    (*s)[i] *= g;
    (*s)[s->size() - 1 - i] *= g;
  }
}

// RMS over the frames that carry speech, so that pauses inside a prompt do not make it louder.
float speaking_rms(const std::vector<float>& s) {
  const size_t frame = ms_to_samples(LOUDNESS_FRAME_MS, PROMPT_RATE);
  std::vector<double> energies;
  for (size_t at = 0; at < s.size(); at += frame) {
    const size_t end = std::min(s.size(), at + frame);
    double sum = 0.0;
    for (size_t i = at; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
    // Divides by the frame's real length, as the last frame may be shorter than 160 samples.
    energies.push_back(sum / static_cast<double>(end - at));
  }
  double loudest = 0.0;
  for (double e : energies) loudest = std::max(loudest, e);
  // The floor is squared because energies are squared amplitudes: 0.1 in amplitude is 0.01 in
  // energy, or 20 dB.
  const double floor = loudest * LOUDNESS_FRAME_FLOOR * LOUDNESS_FRAME_FLOOR;
  double sum = 0.0;
  size_t count = 0;
  for (double e : energies) {
    if (e >= floor) {
      sum += e;
      ++count;
    }
  }
  return count ? static_cast<float>(std::sqrt(sum / static_cast<double>(count))) : 0.0f;
}

void normalise(std::vector<float>* s) {
  const float rms = speaking_rms(*s);
  const float peak = peak_of(*s);
  if (rms <= 0.0f || peak <= 0.0f) return;
  // The smaller gain wins. An RMS of 0.05 asks for 2.5; with a peak of 0.2 the limit allows 4.75,
  // so 2.5 is used, but with a peak of 0.5 it allows only 1.9.
  const float gain = std::min(TARGET_RMS / rms, PEAK_LIMIT / peak);
  for (float& x : *s) x *= gain;
}

}  // namespace

// The order matters: trim and fade count samples at PROMPT_RATE, so resampling comes first, and
// fading before trimming would spend the ramps on silence that is then cut off.
std::optional<std::vector<uint8_t>> tts_condition_prompt(const AudioClip& clip, int join_silence_ms,
                                                         std::string* error) {
  if (clip.rate <= 0 || clip.samples.empty()) {
    *error = "no sound";
    return std::nullopt;
  }
  std::vector<float> s;
  if (!resample(clip, &s, error)) return std::nullopt;
  if (!trim(&s)) {
    *error = "no sound (only silence)";
    return std::nullopt;
  }
  fade(&s);
  normalise(&s);
  std::vector<uint8_t> bytes;
  if (!mulaw_encode_samples(s, &bytes, error)) return std::nullopt;
  const int join_ms = std::clamp(join_silence_ms, 0, JOIN_SILENCE_MAX_MS);
  // Out-of-range join silence is clamped, not refused; 75 ms adds 600 bytes before the tail.
  bytes.insert(bytes.end(), ms_to_samples(join_ms, PROMPT_RATE) + PROMPT_TAIL_BYTES, MULAW_SILENCE);
  return bytes;
}

// No fade or loudness step is applied here, so the parts keep their relative levels. An empty list
// gives a clip without samples, which tts_condition_prompt refuses.
std::optional<AudioClip> tts_join_clips(const std::vector<AudioClip>& parts, std::string* error) {
  AudioClip joined;
  joined.rate = PROMPT_RATE;
  for (const AudioClip& part : parts) {
    std::vector<float> s;
    if (part.rate <= 0 || part.samples.empty()) {
      *error = "no sound in a part";
      return std::nullopt;
    }
    if (!resample(part, &s, error)) return std::nullopt;
    if (!trim(&s)) {
      *error = "a part holds only silence";
      return std::nullopt;
    }
    joined.samples.insert(joined.samples.end(), s.begin(), s.end());
  }
  return joined;
}

std::vector<uint8_t> tts_silence_prompt(int ms) {
  return std::vector<uint8_t>(ms_to_samples(ms, PROMPT_RATE) + PROMPT_TAIL_BYTES, MULAW_SILENCE);
}

const char* const RECORDING_EXTENSIONS[] = {".wav", ".flac", ".aiff", ".aif", ".ogg", ".au"};
// Computed here because the header declares the array without a bound, so its size is known only
// beside the definition.
const size_t RECORDING_EXTENSION_COUNT = std::size(RECORDING_EXTENSIONS);

// The order of the extensions decides when a prompt has several recordings: NAME.wav wins over
// NAME.flac.
std::optional<std::string> tts_find_recording(const std::string& dir, const std::string& name) {
  for (const char* ext : RECORDING_EXTENSIONS) {
    const std::string path = plat_path_join(dir, name + ext);
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return std::nullopt;
}

std::optional<AudioClip> tts_read_recording(const std::string& path, std::string* error) {
  // Opened as every source is: a regular file only, never waited on, within the size bound.
  std::string why;
  int64_t size = 0;
  PlatFile in = plat_open_read_regular(path, &why, &size);
  // An oversized file is closed here so that it leaves through the same error exit as one that did
  // not open, with its own reason in why.
  if (in.is_open() && size > LANG_FILE_LIMIT) {
    plat_close(&in);
    why = plat_too_large_reason(static_cast<size_t>(LANG_FILE_LIMIT));
  }
  if (!in.is_open()) {
    *error = pack_cannot_read(path, why);
    return std::nullopt;
  }
  SF_INFO info{};
  // SF_TRUE hands the descriptor to libsndfile, so sf_close closes it too and plat_close must not
  // follow.
  SNDFILE* f = sf_open_fd(in.fd, SFM_READ, &info, SF_TRUE);
  if (!f) {
    *error = std::string("cannot read ") + path + ": " + sf_strerror(nullptr);
    return std::nullopt;
  }
  AudioClip clip;
  clip.rate = info.samplerate;
  const int channels = std::max(1, info.channels);
  // Holds 4096 frames with their channels interleaved; sf_readf_float counts frames, not single
  // values.
  std::vector<float> frame_buf(4096 * static_cast<size_t>(channels));
  // A file that grows while it is read is cut off: no more samples than the bound has bytes.
  const size_t most = static_cast<size_t>(LANG_FILE_LIMIT);
  bool too_long = false;
  for (;;) {
    const sf_count_t got = sf_readf_float(f, frame_buf.data(), 4096);
    if (got <= 0) break;
    // Checked before the block is appended, so the clip never grows past the bound.
    if (clip.samples.size() + static_cast<size_t>(got) > most) {
      too_long = true;
      break;
    }
    for (sf_count_t i = 0; i < got; ++i) {
      float sum = 0.0f;
      for (int c = 0; c < channels; ++c) sum += frame_buf[static_cast<size_t>(i * channels + c)];
      // The mean, not the sum, keeps the level: two equal channels at 0.5 stay at 0.5.
      clip.samples.push_back(sum / static_cast<float>(channels));
    }
  }
  // Closed before the result is judged, so the refusals below need no cleanup of their own.
  sf_close(f);
  if (too_long) {
    *error = pack_cannot_read(path, plat_too_large_reason(most));
    return std::nullopt;
  }
  if (clip.samples.empty() || clip.rate <= 0) {
    *error = std::string("no samples in ") + path;
    return std::nullopt;
  }
  return clip;
}

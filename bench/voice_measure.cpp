// What joined prompts sound like next to running speech, without a recogniser: for every
// announcement, its length against the same text spoken continuously by the pack's voice, the
// silence before its first sound (the lead-in) and at every join, and the level of every
// prompt. bench/voice.sh makes the announcements and runs this on them.
//
//   voice_measure PACK_SOURCE_DIR CASES
//
// CASES has one announcement a line: LABEL<TAB>WAV<TAB>TEXT<TAB>PROMPT_FILE... (the prompt
// files in speaking order, separated by spaces, each the file the loader reads). TEXT is
// synthesised with the pack's voice at the voice's own rate (150 words a minute, whatever the
// pack's rate) and brought through the same conditioning as a prompt, so that the lengths
// compare speech with speech. Pitch steps at joins: the end of one prompt against the start of
// the next.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/prompt_loader.h"
#include "pack_build/pack_sources.h"
#include "sound_prep/mulaw.h"
#include "sound_prep/recording.h"
#include "sound_prep/synth.h"

namespace {

// A 1 ms frame is silent when its RMS is below this (-45 dBFS).
constexpr double SILENCE_DBFS = -45.0;
constexpr size_t SILENCE_FRAME = PROMPT_RATE / 1000;
// The level of a prompt: RMS of its 20 ms frames within 20 dB of its loudest one, as the build
// measures loudness.
constexpr size_t LEVEL_FRAME = PROMPT_RATE / 50;
constexpr double LEVEL_FLOOR_DB = 20.0;

double dbfs(double rms) { return 20 * std::log10(std::max(rms, 1e-9)); }

// Reads a sound through libsndfile: a WAV as it is, a headerless prompt as 8 kHz mu-law.
bool read_sound(const std::string& path, bool raw_mulaw, std::vector<float>* out) {
  SF_INFO info{};
  if (raw_mulaw) {
    info.samplerate = PROMPT_RATE;
    info.channels = 1;
    info.format = SF_FORMAT_RAW | SF_FORMAT_ULAW;
  }
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) {
    std::fprintf(stderr, "cannot read %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  out->assign(static_cast<size_t>(info.frames), 0.0f);
  const bool ok = info.channels == 1 &&
                  sf_readf_float(f, out->data(), info.frames) == info.frames;
  sf_close(f);
  if (!ok) std::fprintf(stderr, "cannot read %s whole (mono expected)\n", path.c_str());
  return ok;
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

bool silent_frame(const std::vector<float>& s, size_t frame) {
  const size_t from = frame * SILENCE_FRAME;
  return dbfs(rms(s, from, std::min(s.size(), from + SILENCE_FRAME))) < SILENCE_DBFS;
}

// Milliseconds of silence around sample position `at`: the silent frames that touch it.
double gap_at(const std::vector<float>& s, size_t at) {
  const size_t frames = s.size() / SILENCE_FRAME;
  const size_t centre = at / SILENCE_FRAME;
  size_t begin = centre, end = centre;
  while (begin > 0 && silent_frame(s, begin - 1)) --begin;
  while (end < frames && silent_frame(s, end)) ++end;
  return static_cast<double>(end - begin) * 1000.0 * SILENCE_FRAME / PROMPT_RATE;
}

// Milliseconds of silence before the first sound (the whole length when there is none).
double lead_in_ms(const std::vector<float>& s) {
  const size_t frames = s.size() / SILENCE_FRAME;
  size_t f = 0;
  while (f < frames && silent_frame(s, f)) ++f;
  return static_cast<double>(f) * 1000.0 * SILENCE_FRAME / PROMPT_RATE;
}

// Seconds of speech: the length less every pause, a silent run of PAUSE_MIN_MS or more (the
// closures inside words are shorter).
constexpr size_t PAUSE_MIN_MS = 40;
double speech_seconds(const std::vector<float>& s) {
  const size_t frames = s.size() / SILENCE_FRAME;
  size_t pauses = 0, run = 0;
  for (size_t f = 0; f <= frames; ++f) {
    if (f < frames && silent_frame(s, f)) {
      ++run;
      continue;
    }
    if (run >= PAUSE_MIN_MS) pauses += run;
    run = 0;
  }
  return static_cast<double>(frames - pauses) / 1000.0;
}

// Pitch: a 40 ms frame is voiced when its normalised autocorrelation peaks above 0.5 at a lag
// of 60 to 400 Hz; the pitch is the rate over that lag.
constexpr size_t PITCH_FRAME = PROMPT_RATE / 25;
constexpr size_t PITCH_STEP = PROMPT_RATE / 100;
constexpr size_t PITCH_MIN_LAG = PROMPT_RATE / 400;
constexpr size_t PITCH_MAX_LAG = PROMPT_RATE / 60;
constexpr double VOICED_CORRELATION = 0.5;

double f0_at(const std::vector<float>& s, size_t at) {
  if (at + PITCH_FRAME + PITCH_MAX_LAG > s.size()) return 0;
  double energy = 0;
  for (size_t i = 0; i < PITCH_FRAME; ++i) energy += static_cast<double>(s[at + i]) * s[at + i];
  if (dbfs(std::sqrt(energy / PITCH_FRAME)) < SILENCE_DBFS + 10) return 0;
  double best = 0;
  size_t best_lag = 0;
  for (size_t lag = PITCH_MIN_LAG; lag <= PITCH_MAX_LAG; ++lag) {
    double c = 0, e2 = 0;
    for (size_t i = 0; i < PITCH_FRAME; ++i) {
      c += static_cast<double>(s[at + i]) * s[at + i + lag];
      e2 += static_cast<double>(s[at + i + lag]) * s[at + i + lag];
    }
    const double r = c / std::sqrt(energy * e2 + 1e-12);
    if (r > best) {
      best = r;
      best_lag = lag;
    }
  }
  return best >= VOICED_CORRELATION ? static_cast<double>(PROMPT_RATE) / best_lag : 0;
}

// The pitch where a prompt's speech begins (its first voiced frame) or ends (its last).
double edge_f0(const std::vector<float>& s, bool at_end) {
  if (s.size() < PITCH_FRAME + PITCH_MAX_LAG) return 0;
  const size_t last = s.size() - PITCH_FRAME - PITCH_MAX_LAG;
  for (size_t k = 0; k * PITCH_STEP <= last; ++k) {
    const double f = f0_at(s, at_end ? last - k * PITCH_STEP : k * PITCH_STEP);
    if (f > 0) return f;
  }
  return 0;
}

double level_of(const std::vector<float>& s) {
  std::vector<double> e;
  for (size_t at = 0; at < s.size(); at += LEVEL_FRAME) e.push_back(rms(s, at, std::min(s.size(), at + LEVEL_FRAME)));
  const double loudest = e.empty() ? 0 : *std::max_element(e.begin(), e.end());
  double sum = 0;
  size_t n = 0;
  for (double x : e) {
    if (dbfs(x) >= dbfs(loudest) - LEVEL_FLOOR_DB) {
      sum += x * x;
      ++n;
    }
  }
  return dbfs(n ? std::sqrt(sum / static_cast<double>(n)) : 0.0);
}

bool all_silent(const std::vector<float>& s) {
  for (size_t f = 0; f * SILENCE_FRAME < s.size(); ++f) {
    if (!silent_frame(s, f)) return false;
  }
  return true;
}

struct Stats {
  std::vector<double> v;
  void add(double x) { v.push_back(x); }
  double pick(double q) const {
    if (v.empty()) return 0;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s[static_cast<size_t>(q * static_cast<double>(s.size() - 1) + 0.5)];
  }
  std::string summary() const {
    char b[64];
    std::snprintf(b, sizeof b, "%5.0f %5.0f %5.0f", pick(0), pick(0.5), pick(1));
    return v.empty() ? "    -     -     -" : b;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: voice_measure PACK_SOURCE_DIR CASES\n");
    return 2;
  }
  PackSources src;
  std::string error;
  if (!pack_load_sources(argv[1], &src, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  VoiceSettings reference = src.settings.voice;
  reference.rate = VoiceSettings{}.rate;
  reference.carrier.clear();  // the text as one sentence
  std::ifstream cases(argv[2]);

  std::printf("voice %s, rate %d, join silence %d ms; continuous text at rate %d\n",
              src.settings.voice.voice.c_str(), src.settings.voice.rate,
              src.settings.join_silence_ms, reference.rate);
  std::printf("%-24s %7s %7s %6s %6s | %5s | %5s %s | %s %s | %s\n", "message", "joined",
              "contin", "ratio", "speech", "lead", "joins", "gap ms min/med/max",
              "level dBFS min/max", "max step", "pitch step st med");
  double total_joined = 0, total_cont = 0, total_speech = 0, total_cont_speech = 0;
  Stats all_leads, all_gaps, all_levels, all_steps, all_jumps, all_end_f0;
  std::string line;
  while (std::getline(cases, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
    if (f.size() != 4) continue;
    std::vector<float> wav;
    if (!read_sound(f[1], false, &wav)) return 1;
    auto clip = tts_synth_speak(reference, f[2], &error);
    auto cont = clip ? tts_condition_prompt(*clip, 0, &error) : std::nullopt;
    if (!cont) {
      std::fprintf(stderr, "%s: %s\n", f[0].c_str(), error.c_str());
      return 1;
    }
    const double cont_s = static_cast<double>(cont->size() - PROMPT_TAIL_BYTES) / PROMPT_RATE;
    std::vector<float> cont_samples;
    for (size_t i = 0; i + PROMPT_TAIL_BYTES < cont->size(); ++i) cont_samples.push_back(mulaw_decode((*cont)[i]) / 32768.0f);
    const double cont_speech_s = speech_seconds(cont_samples);

    // Walk the prompts as the loader joins them.
    std::stringstream files(f[3]);
    Stats gaps;
    std::vector<double> levels;
    double step = 0;
    size_t at = 0;
    bool prev_spoken = false;
    double prev_level = 0, prev_end_f0 = 0;
    Stats jumps;
    for (std::string file; files >> file;) {
      std::vector<float> p;
      if (!read_sound(file, true, &p)) return 1;
      const bool spoken = !all_silent(p);
      if (at > 0 && spoken && prev_spoken) {
        const double g = gap_at(wav, at);
        gaps.add(g);
        all_gaps.add(g);
      }
      if (spoken) {
        // The pitch step from the end of one prompt to the start of the next, in semitones.
        const double start_f0 = edge_f0(p, false);
        if (prev_spoken && prev_end_f0 > 0 && start_f0 > 0) {
          const double j = 12 * std::log2(start_f0 / prev_end_f0);
          jumps.add(j);
          all_jumps.add(j);
        }
        prev_end_f0 = edge_f0(p, true);
        if (prev_end_f0 > 0) all_end_f0.add(prev_end_f0);
        const double l = level_of(p);
        levels.push_back(l);
        all_levels.add(l);
        if (prev_spoken) {
          step = std::max(step, std::fabs(l - prev_level));
          all_steps.add(std::fabs(l - prev_level));
        }
        prev_level = l;
      }
      prev_spoken = spoken;
      at = at + p.size() >= static_cast<size_t>(PROMPT_TAIL_CUT) ? at + p.size() - PROMPT_TAIL_CUT : 0;
    }
    const double joined_s = static_cast<double>(wav.size()) / PROMPT_RATE;
    const double speech_s = speech_seconds(wav);
    const double lead = lead_in_ms(wav);
    all_leads.add(lead);
    total_joined += joined_s;
    total_cont += cont_s;
    total_speech += speech_s;
    total_cont_speech += cont_speech_s;
    const auto [lo, hi] = levels.empty() ? std::pair<double, double>{0, 0}
                                         : std::pair<double, double>{*std::min_element(levels.begin(), levels.end()),
                                                                     *std::max_element(levels.begin(), levels.end())};
    std::printf("%-24s %6.2fs %6.2fs %6.2f %6.2f | %5.0f | %5zu %s | %7.1f %6.1f %8.1f | %+6.1f\n",
                f[0].c_str(), joined_s, cont_s, joined_s / cont_s, speech_s / cont_speech_s,
                lead, gaps.v.size(), gaps.summary().c_str(), lo, hi, step, jumps.pick(0.5));
  }
  std::printf("%-24s %6.2fs %6.2fs %6.2f %6.2f | %5.0f | %5zu %s | %7.1f %6.1f %8.1f | %+6.1f\n",
              "pooled", total_joined, total_cont, total_joined / total_cont,
              total_speech / total_cont_speech, all_leads.pick(0.5), all_gaps.v.size(),
              all_gaps.summary().c_str(), all_levels.pick(0), all_levels.pick(1), all_steps.pick(1), all_jumps.pick(0.5));
  std::printf("pitch at the end of a prompt: median %.0f Hz; pitch step at a join (semitones):"
              " quartiles %+.1f %+.1f %+.1f over %zu joins\n",
              all_end_f0.pick(0.5), all_jumps.pick(0.25), all_jumps.pick(0.5), all_jumps.pick(0.75),
              all_jumps.v.size());
  std::printf("lead: ms of silence before the first sound; pooled min/median/max %s\n",
              all_leads.summary().c_str());
  std::printf("ratio: joined / continuous length; speech: the same without pauses (silent runs of"
              " %zu ms or more)\n", PAUSE_MIN_MS);
  return 0;
}

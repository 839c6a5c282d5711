// Which sample-rate converter the pack build should use, and what the build costs next to the
// synthesiser alone. Speaks every transcript of a pack source directory once (one process,
// the pack's voice), then brings each clip to 8000 Hz with every libsamplerate converter and
// compares the result with SRC_SINC_BEST_QUALITY's below 4 kHz: the long-term spectrum per
// band (largest deviation in dB over the 62.5 Hz bins that carry sound) and the energy of the
// difference signal. The mu-law channel's own noise on the best output is printed beside it
// as the scale below which a difference cannot survive storage.
//
//   resampler_compare PACK_SOURCE_DIR [LIMIT]
#include <samplerate.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pack_build/pack_sources.h"
#include "sound_prep/mulaw.h"
#include "sound_prep/recording.h"
#include "sound_prep/synth.h"

namespace {

constexpr int FFT_SIZE = 128;  // 62.5 Hz bins at 8000 Hz
constexpr double PASSBAND_END_HZ = 3400.0;

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void fft(std::vector<std::complex<double>>* a) {
  const size_t n = a->size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap((*a)[i], (*a)[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double ang = -2 * M_PI / static_cast<double>(len);
    const std::complex<double> wl(std::cos(ang), std::sin(ang));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = (*a)[i + k], v = (*a)[i + k + len / 2] * w;
        (*a)[i + k] = u + v;
        (*a)[i + k + len / 2] = u - v;
        w *= wl;
      }
    }
  }
}

// Adds the Hann-windowed power spectrum of every half-overlapping frame of s to acc.
void add_spectrum(const std::vector<float>& s, std::vector<double>* acc) {
  acc->resize(FFT_SIZE / 2 + 1, 0.0);
  std::vector<std::complex<double>> buf(FFT_SIZE);
  for (size_t at = 0; at + FFT_SIZE <= s.size(); at += FFT_SIZE / 2) {
    for (int i = 0; i < FFT_SIZE; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / FFT_SIZE);
      buf[static_cast<size_t>(i)] = w * s[at + static_cast<size_t>(i)];
    }
    fft(&buf);
    for (int k = 0; k <= FFT_SIZE / 2; ++k) (*acc)[static_cast<size_t>(k)] += std::norm(buf[static_cast<size_t>(k)]);
  }
}

bool convert(const std::vector<float>& in, int rate, int type, std::vector<float>* out) {
  const double ratio = static_cast<double>(PROMPT_RATE) / rate;
  out->assign(static_cast<size_t>(std::ceil(in.size() * ratio)) + 16, 0.0f);
  SRC_DATA d{};
  d.data_in = in.data();
  d.input_frames = static_cast<long>(in.size());
  d.data_out = out->data();
  d.output_frames = static_cast<long>(out->size());
  d.src_ratio = ratio;
  if (src_simple(&d, type, 1) != 0) return false;
  out->resize(static_cast<size_t>(d.output_frames_gen));
  return true;
}

std::vector<float> through_mulaw(const std::vector<float>& s) {
  std::vector<float> out;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!mulaw_encode_samples(s, &bytes, &error)) return out;
  for (uint8_t b : bytes) out.push_back(mulaw_decode(b) / 32768.0f);
  return out;
}

struct Converter {
  const char* name;
  int type;
  double cpu = 0;
  std::vector<std::vector<float>> out = {};
};

double db(double x) { return 10 * std::log10(std::max(x, 1e-30)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: resampler_compare PACK_SOURCE_DIR [LIMIT]\n");
    return 2;
  }
  PackSources src;
  std::string error;
  if (!pack_load_sources(argv[1], &src, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const size_t limit = argc > 2 ? static_cast<size_t>(std::atol(argv[2])) : SIZE_MAX;

  std::vector<AudioClip> clips;
  const double t0 = cpu_seconds();
  for (const std::string& name : src.transcript_order) {
    if (clips.size() >= limit) break;
    const Transcript& t = src.transcripts.at(name);
    if (t.silence_ms >= 0) continue;
    auto clip = tts_synth_speak(src.settings.voice, t.text, &error);
    if (!clip) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
      return 1;
    }
    clips.push_back(std::move(*clip));
  }
  const double synth_cpu = cpu_seconds() - t0;
  size_t input_samples = 0;
  for (const AudioClip& c : clips) input_samples += c.samples.size();
  std::printf("%zu clips, %.1f s of speech at %d Hz; synthesis %.3f s CPU\n", clips.size(),
              static_cast<double>(input_samples) / clips[0].rate, clips[0].rate, synth_cpu);

  std::vector<Converter> convs = {{"SRC_SINC_BEST_QUALITY", SRC_SINC_BEST_QUALITY},
                                  {"SRC_SINC_MEDIUM_QUALITY", SRC_SINC_MEDIUM_QUALITY},
                                  {"SRC_SINC_FASTEST", SRC_SINC_FASTEST},
                                  {"SRC_LINEAR", SRC_LINEAR}};
  for (Converter& c : convs) {
    const double s = cpu_seconds();
    for (const AudioClip& clip : clips) {
      std::vector<float> out;
      if (!convert(clip.samples, clip.rate, c.type, &out)) return 1;
      c.out.push_back(std::move(out));
    }
    c.cpu = cpu_seconds() - s;
  }

  // The reference spectrum, and the mu-law channel's noise on it.
  const Converter& best = convs[0];
  std::vector<double> ref;
  double ref_energy = 0, mulaw_noise = 0;  // time domain
  for (const std::vector<float>& s : best.out) {
    add_spectrum(s, &ref);
    const std::vector<float> m = through_mulaw(s);
    for (size_t i = 0; i < s.size(); ++i) {
      ref_energy += static_cast<double>(s[i]) * s[i];
      mulaw_noise += std::pow(static_cast<double>(s[i]) - m[i], 2);
    }
  }
  const double ref_peak = *std::max_element(ref.begin(), ref.end());
  const double hz_per_bin = static_cast<double>(PROMPT_RATE) / FFT_SIZE;
  std::printf("mu-law noise on the best output: %.1f dB below the signal\n",
              db(ref_energy) - db(mulaw_noise));
  std::printf("%-24s %7s %7s %11s %11s %11s  %s\n", "converter", "CPU s", "x synth",
              "dev<3.4k", "dev3.4-4k", "diff<3.4k", "deviation from 3.0 kHz by bin (dB)");
  for (const Converter& c : convs) {
    std::vector<double> spec, diff_spec;
    for (size_t k = 0; k < c.out.size(); ++k) {
      add_spectrum(c.out[k], &spec);
      const std::vector<float>& r = best.out[k];
      std::vector<float> diff(std::min(r.size(), c.out[k].size()));
      for (size_t i = 0; i < diff.size(); ++i) diff[i] = r[i] - c.out[k][i];
      add_spectrum(diff, &diff_spec);
    }
    // Energy of the difference in the telephone band, against the signal's there.
    double sig_pass = 0, diff_pass = 0;
    std::string edge;
    for (size_t k = 1; k * hz_per_bin <= PASSBAND_END_HZ; ++k) {
      sig_pass += ref[k];
      diff_pass += diff_spec[k];
    }
    double dev_pass = 0, dev_edge = 0;
    for (size_t k = 1; k < spec.size() - 1; ++k) {
      if (ref[k] < ref_peak * 1e-6) continue;  // bins 60 dB under the loudest carry no sound
      const double d = std::fabs(db(spec[k]) - db(ref[k]));
      if (k * hz_per_bin <= PASSBAND_END_HZ) dev_pass = std::max(dev_pass, d);
      else dev_edge = std::max(dev_edge, d);
      if (k * hz_per_bin >= 3000.0) {
        char cell[16];
        std::snprintf(cell, sizeof cell, " %.1f", db(spec[k]) - db(ref[k]));
        edge += cell;
      }
    }
    std::printf("%-24s %7.3f %7.2f %11.2f %11.2f %11.1f  %s\n", c.name, c.cpu, c.cpu / synth_cpu,
                dev_pass, dev_edge, diff_pass > 0 ? db(sig_pass) - db(diff_pass) : 999.0,
                edge.c_str());
  }
  return 0;
}

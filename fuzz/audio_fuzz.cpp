// Prompt loader and WAV writer. The input builds a prompt directory (recordings of fuzzed
// names and sizes, as .raw or .dat files, and directories standing where a recording should
// be), sets the sample buffer's starting length (from empty to the limit) and loads fuzzed
// prompt names: the marker forms, ".wav" tails, names that try to climb out of the directory.
// A model of the directory predicts every load exactly: the buffer grows by the recording
// less its 150-byte tail, never below 0 and never past its limit, and only bytes of the
// directory's recordings are ever read (the files beside the directory hold a byte no
// recording has). The WAV file is always 58 + N bytes and nothing else is left behind.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "audio/dat_name.h"
#include "audio/prompt_loader.h"
#include "audio/sound_store.h"
#include "audio/wav_writer.h"
#include "fuzz/fuzz_util.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned char SECRET_BYTE = 0xEE;
constexpr size_t MAX_RECORDING = 3000;
constexpr int32_t BUFFER_MAX = SAMPLE_BUFFER_FILL_LIMIT + 1;  // most bytes ever in use

struct Entry {
  bool directory = false;
  size_t size = 0;
  unsigned char fill = 0;
};

std::string root() { return fuzz_scratch_dir(); }
std::string prompt_dir() { return root() + "/lp/es-mx_1_bin/"; }
std::string out_dir() { return root() + "/out"; }

// Files beside and above the prompt directory that a name must never reach.
void plant_secrets() {
  const std::string secret(400, static_cast<char>(SECRET_BYTE));
  fs::create_directories(root() + "/lp");
  for (const std::string& d : {root() + "/", root() + "/lp/"}) {
    for (const char* name : {"secret.raw", "secret.dat", ".raw", "x.raw"}) {
      fuzz_write_file(d + name, secret);
    }
  }
}

// A name the test may create in the prompt directory (one plain file name).
bool creatable(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string base_of(const std::string& prompt) {
  std::string base = prompt;
  const size_t m = base.find("*SYSCOM*");
  if (m != std::string::npos) base.erase(0, m + 8);
  const size_t w = base.find(".wav");
  if (w != std::string::npos) base.erase(w);
  return base;
}

bool safe_base(const std::string& base) {
  return !base.empty() && base != ".." && base.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

const Entry* recording_of(const std::map<std::string, Entry>& dir, const std::string& base) {
  if (!safe_base(base)) return nullptr;
  if (base.size() < DAT_NAME_LIMIT) {
    const auto it = dir.find(*tts_dat_name(base) + ".dat");
    if (it != dir.end() && !it->second.directory) return &it->second;
  }
  const auto it = dir.find(base + ".raw");
  if (it != dir.end() && !it->second.directory) return &it->second;
  return nullptr;
}

// Log lines whose message (after the 20-character stamp) begins with the text. Names inside a
// line cannot forge the start of one.
size_t lines_starting(const std::string& log, std::string_view what) {
  size_t n = 0;
  for (size_t pos = 0; pos < log.size();) {
    size_t lf = log.find('\n', pos);
    if (lf == std::string::npos) lf = log.size();
    n += log.compare(pos + 20, what.size(), what) == 0 && lf - pos > 20 + what.size();
    pos = lf + 1;
  }
  return n;
}

// The target's sound store, reused by every input as a long-lived process would.
SoundStore& sound() {
  static SoundStore* store = new SoundStore();
  return *store;
}

// Bytes [from, to) of the announcement, from the pieces the loader keeps.
std::string sample_range(int32_t from, int32_t to) {
  std::vector<PlatBytes> parts;
  tts_sample_parts(sound().buffer, &parts);
  std::string out;
  size_t at = 0;
  for (const PlatBytes& p : parts) {
    const size_t lo = std::max(at, static_cast<size_t>(from));
    const size_t hi = std::min(at + p.n, static_cast<size_t>(std::max(to, from)));
    if (lo < hi) out.append(static_cast<const char*>(p.data) + (lo - at), hi - lo);
    at += p.n;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plant_secrets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::error_code ec;
  fs::remove_all(prompt_dir(), ec);
  fs::create_directories(prompt_dir());
  tts_forget_prompts(sound());  // the files are new: a run of their own
  fs::remove_all(out_dir(), ec);
  fs::create_directories(out_dir());

  FuzzLog log;
  SampleBuffer& buf = sound().buffer;
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: buf.length = 0; break;
    case 1: buf.length = BUFFER_MAX - in.ConsumeIntegralInRange<int32_t>(0, 4000); break;
    default: buf.length = in.ConsumeIntegralInRange<int32_t>(0, BUFFER_MAX); break;
  }

  std::map<std::string, Entry> dir;
  std::vector<std::string> names;  // created, for the loads to pick from
  size_t missing = 0, too_long = 0;
  for (int op = 0; op < 48 && in.remaining_bytes() > 0; ++op) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
      case 0:
      case 1: {  // a recording, or a directory in its place
        const bool directory = in.ConsumeIntegralInRange<int>(0, 7) == 0;
        const std::string base = in.ConsumeRandomLengthString(60);
        const bool dat = in.ConsumeBool() && base.size() < DAT_NAME_LIMIT;
        const std::string file = (dat ? *tts_dat_name(base) : base) + (dat ? ".dat" : ".raw");
        if (!creatable(file) || dir.count(file)) break;
        Entry e;
        e.directory = directory;
        if (directory) {
          fs::create_directory(prompt_dir() + file);
        } else {
          e.size = in.ConsumeIntegralInRange<size_t>(0, MAX_RECORDING);
          e.fill = in.ConsumeIntegralInRange<unsigned char>(1, SECRET_BYTE - 1);
          fuzz_write_file(prompt_dir() + file, std::string(e.size, static_cast<char>(e.fill)));
        }
        dir[file] = e;
        names.push_back(base);
        tts_forget_prompts(sound());  // a run reads each recording once: a new file starts a new run
        break;
      }
      default: {  // a load: a created name in one of its forms, or any text
        std::string prompt;
        const int form = in.ConsumeIntegralInRange<int>(0, 5);
        const std::string base = names.empty() || form == 5
                                     ? in.ConsumeRandomLengthString(80)
                                     : names[in.ConsumeIntegralInRange<size_t>(0, names.size() - 1)];
        switch (form) {
          case 0: prompt = base; break;
          case 1: prompt = "*SYSCOM*" + base + ".wav"; break;
          case 2: prompt = "*SYSCOM*" + base; break;
          case 3: prompt = in.ConsumeRandomLengthString(8) + "*SYSCOM*" + base + ".wav" +
                           in.ConsumeRandomLengthString(8); break;
          case 4: prompt = "*SYSCOM*../" + base; break;
          default: prompt = base; break;
        }
        const int32_t before = buf.length;
        const std::string b = base_of(prompt);
        FUZZ_CHECK(tts_prompt_base_name(prompt) == b, "base name of [%s]", prompt.c_str());
        const Entry* e = recording_of(dir, b);
        if (getenv("AUDIO_FUZZ_DEBUG")) {
          std::fprintf(stderr, "load [%s] base [%s] model %s\n", prompt.c_str(), b.c_str(),
                       e ? "found" : "missing");
          for (const auto& [k, v] : dir) std::fprintf(stderr, "  file [%s] dir %d\n", k.c_str(), v.directory);
        }
        tts_load_prompt(sound(), log.log, prompt, prompt_dir());
        int32_t want = before;
        if (e) {
          const int64_t full = std::min<int64_t>(int64_t{before} + e->size, BUFFER_MAX);
          too_long += int64_t{before} + e->size > BUFFER_MAX;
          want = static_cast<int32_t>(std::max<int64_t>(full - PROMPT_TAIL_CUT, 0));
          const std::string added = sample_range(before, want);
          for (int32_t i = before; i < want; ++i) {
            const auto byte = static_cast<unsigned char>(added[static_cast<size_t>(i - before)]);
            FUZZ_CHECK(byte == e->fill, "byte %d of [%s] is %02x, not %02x", i, prompt.c_str(),
                       byte, e->fill);
          }
        } else {
          ++missing;  // logged, the empty name included
        }
        FUZZ_CHECK(buf.length == want, "[%s]: length %d -> %d, expected %d", prompt.c_str(), before,
                   buf.length, want);
        FUZZ_CHECK(buf.length >= 0 && buf.length <= BUFFER_MAX, "length %d", buf.length);
        break;
      }
    }
  }
  FUZZ_CHECK(lines_starting(log.text(), "[ERR ] RAW item: [") == missing, "%zu missing expected; log:\n%s",
             missing, log.text().c_str());
  FUZZ_CHECK(lines_starting(log.text(), "[WARN] File too long. Item: [") == too_long, "%zu too long expected", too_long);

  // The WAV: large ones only now and then, to keep the pace (an exhausted input gives 0).
  const int32_t n = buf.length;
  if (n <= (1 << 14) || in.ConsumeIntegralInRange<int>(0, 511) == 511) {
    const std::string path = out_dir() + "/sound.wav";
    FUZZ_CHECK(tts_write_wav(sound().buffer, log.log, path), "the WAV was not written");
    int64_t file_size = -1;
    FUZZ_CHECK(plat_file_size(path, &file_size) && file_size == 58 + int64_t{n},
               "WAV of %lld bytes for %d samples", static_cast<long long>(file_size), n);
    const auto header = tts_wav_header(static_cast<uint32_t>(n));
    unsigned char head[WAV_HEADER_SIZE] = {};
    PlatFile f = plat_open_read(path);
    FUZZ_CHECK(plat_read(f, head, sizeof head) == static_cast<long>(sizeof head) &&
                   std::equal(header.begin(), header.end(), head),
               "WAV header");
    plat_close(&f);
    const size_t entries = std::distance(fs::directory_iterator(out_dir()), fs::directory_iterator());
    FUZZ_CHECK(entries == 1, "%zu files in the sound directory", entries);
  }
  // A directory that is not there: false, and nothing anywhere.
  FUZZ_CHECK(!tts_write_wav(sound().buffer, log.log, out_dir() + "/missing/sound.wav"), "WAV written into nowhere");
  return 0;
}

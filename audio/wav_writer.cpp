// The WAV writer. The header is built field by field, little-endian, into a byte array; the
// file is written under a temporary name in the same directory and renamed into place, so a
// web server never serves a half-written sound and a failed write leaves nothing behind.
#include "audio/wav_writer.h"

#include <cstdio>
#include <random>

#include "audio/sample_buffer.h"
#include "config/log.h"
#include "platform/platform.h"

namespace {

constexpr uint16_t WAV_FORMAT_MULAW = 7;
constexpr uint16_t WAV_CHANNELS = 1;
constexpr uint32_t WAV_SAMPLE_RATE = 8000;
constexpr uint16_t WAV_BITS_PER_SAMPLE = 8;
constexpr uint32_t WAV_FMT_BODY_SIZE = 18;
constexpr uint32_t WAV_FACT_BODY_SIZE = 4;
// The file length less the 8 bytes of "RIFF" and its size field, without the samples.
constexpr uint32_t WAV_RIFF_BASE_SIZE = WAV_HEADER_SIZE - 8;

class HeaderWriter {
 public:
  explicit HeaderWriter(std::array<unsigned char, WAV_HEADER_SIZE>* out) : out_(out) {}
  void tag(const char (&four)[5]) {
    for (int i = 0; i < 4; ++i) put(static_cast<unsigned char>(four[i]));
  }
  void u16(uint16_t v) {
    put(v & 0xFF);
    put(v >> 8);
  }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) put((v >> (8 * i)) & 0xFF);
  }
  size_t pos() const { return pos_; }

 private:
  void put(unsigned v) { (*out_)[pos_++] = static_cast<unsigned char>(v); }
  std::array<unsigned char, WAV_HEADER_SIZE>* out_;
  size_t pos_ = 0;
};

// A name in the target's directory that no other run picks. It is short whatever the target's
// name (a long sound name plus a suffix could pass the file system's limit for one name), and
// it ends in ".wav", so the sound directory's age-based cleaning also removes one left behind
// by a crashed run.
std::string temporary_name(const std::string& path) {
  size_t dir_end = path.size();
  while (dir_end > 0 && !plat_is_sep(path[dir_end - 1])) --dir_end;
  std::random_device rd;
  char name[48];
  std::snprintf(name, sizeof name, ".quorva-%08x%08x.wav", static_cast<unsigned>(rd()),
                static_cast<unsigned>(rd()));
  return path.substr(0, dir_end) + name;
}

}  // namespace

std::array<unsigned char, WAV_HEADER_SIZE> tts_wav_header(uint32_t n) {
  std::array<unsigned char, WAV_HEADER_SIZE> h{};
  HeaderWriter w(&h);
  w.tag("RIFF");
  w.u32(n + WAV_RIFF_BASE_SIZE);
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(WAV_FMT_BODY_SIZE);
  w.u16(WAV_FORMAT_MULAW);
  w.u16(WAV_CHANNELS);
  w.u32(WAV_SAMPLE_RATE);
  w.u32(WAV_SAMPLE_RATE * WAV_CHANNELS * WAV_BITS_PER_SAMPLE / 8);  // bytes per second
  w.u16(WAV_CHANNELS * WAV_BITS_PER_SAMPLE / 8);                    // block alignment
  w.u16(WAV_BITS_PER_SAMPLE);
  w.u16(0);  // no format extension
  w.tag("fact");
  w.u32(WAV_FACT_BODY_SIZE);
  w.u32(n);
  w.tag("data");
  w.u32(n);
  return h;
}

bool tts_write_wav(const std::string& path) {
  const SampleBuffer& buf = tts_sample_buffer();
  const uint32_t n = buf.length > 0 ? static_cast<uint32_t>(buf.length) : 0;
  const std::array<unsigned char, WAV_HEADER_SIZE> header = tts_wav_header(n);

  const std::string tmp = temporary_name(path);
  PlatFile f = plat_open_write(tmp);
  if (!f.is_open()) {
    std::string msg = "\nERROR!! UNABLE to OPEN File [" + path + "]\n";
    plat_console_write(msg.data(), msg.size());
    tts_log(TTS_LL_ERR, "ERROR !! <tts_write_wav> Unable to create sound file [%s] ...\n",
            path.c_str());
    return false;
  }
  // Header, then the samples straight from the buffer: the sound is never copied.
  bool ok = plat_write_all(f, header.data(), header.size()) && plat_write_all(f, buf.bytes, n);
  ok = plat_close(&f) && ok;
  if (!ok) {
    tts_log(TTS_LL_ERR, "ERROR !! <tts_write_wav> Unable to write sound file [%s] ...\n",
            path.c_str());
  } else if (!plat_rename(tmp, path)) {
    ok = false;
    tts_log(TTS_LL_ERR, "ERROR !! <tts_write_wav> Unable to store sound file [%s] ...\n",
            path.c_str());
  }
  if (!ok) plat_delete(tmp);
  return ok;
}

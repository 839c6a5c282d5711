// The WAV writer. The header is built field by field, little-endian, into a byte array; the
// file (the header and the announcement's pieces) is written by the platform's atomic writer,
// so a web server never serves a half-written sound and a failed write leaves nothing behind.
#include "audio/wav_writer.h"

#include <vector>

#include "audio/sample_buffer.h"
#include "config/messages.h"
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

bool tts_write_wav(const SampleBuffer& buf, Log& log, const std::string& path,
                   Statuses* statuses) {
  const uint32_t n = buf.length > 0 ? static_cast<uint32_t>(buf.length) : 0;
  const std::array<unsigned char, WAV_HEADER_SIZE> header = tts_wav_header(n);
  // Header, then the samples straight from where the recordings were read, in one vectored
  // write: the sound is never gathered into one copy.
  std::vector<PlatBytes> parts{PlatBytes{header.data(), header.size()}};
  tts_sample_parts(buf, &parts);
  std::string reason;
  PlatWriteStep step;
  if (plat_write_file_atomic(path, parts.data(), parts.size(), &reason, &step)) return true;
  Status s = make_status(MSG_WAV_UNABLE, TTS_LL_ERR, path, std::move(reason));
  s.step = "write";
  if (step == PlatWriteStep::kCreate) {
    s.step = "create";
    s.console = MSG_WAV_CANNOT_OPEN;
  } else if (step == PlatWriteStep::kRename) {
    s.step = "store";
  }
  status_report(log, statuses, std::move(s));
  return false;
}

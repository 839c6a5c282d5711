// Float samples to G.711 mu-law bytes through libsndfile, written as a headerless mu-law file
// into memory. Measured against the table encoder this replaced, on 3.3 million samples of
// speech-level noise: the same 37.3 dB signal-to-noise ratio, 0.8% of the bytes one code step
// apart (libsndfile scales by 32767 where the table scaled by 32768, and writes the smallest
// negative values as negative zero, 0x7F), 32 ms against 24 ms.
#include "sound_prep/mulaw.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace {

// A growing byte buffer behind libsndfile's virtual I/O.
struct MemoryFile {
  std::vector<uint8_t>* bytes;
  sf_count_t pos = 0;
};

sf_count_t mem_length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}

sf_count_t mem_seek(sf_count_t offset, int whence, void* user) {
  MemoryFile* m = static_cast<MemoryFile*>(user);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : mem_length(user);
  if (base + offset < 0) return -1;
  m->pos = base + offset;
  return m->pos;
}

sf_count_t mem_read(void* ptr, sf_count_t count, void* user) {
  MemoryFile* m = static_cast<MemoryFile*>(user);
  const sf_count_t size = mem_length(user);
  const sf_count_t n = m->pos >= size ? 0 : std::min(count, size - m->pos);
  if (n > 0) std::memcpy(ptr, m->bytes->data() + m->pos, static_cast<size_t>(n));
  m->pos += n;
  return n;
}

sf_count_t mem_write(const void* ptr, sf_count_t count, void* user) {
  MemoryFile* m = static_cast<MemoryFile*>(user);
  const size_t end = static_cast<size_t>(m->pos + count);
  if (end > m->bytes->size()) m->bytes->resize(end);
  std::memcpy(m->bytes->data() + m->pos, ptr, static_cast<size_t>(count));
  m->pos += count;
  return count;
}

sf_count_t mem_tell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

}  // namespace

bool mulaw_encode_samples(const std::vector<float>& samples, std::vector<uint8_t>* out,
                          std::string* error) {
  out->clear();
  out->reserve(samples.size());
  MemoryFile file{out};
  SF_VIRTUAL_IO io{mem_length, mem_seek, mem_read, mem_write, mem_tell};
  SF_INFO info{};
  info.samplerate = 8000;  // not stored: the file has no header
  info.channels = 1;
  info.format = SF_FORMAT_RAW | SF_FORMAT_ULAW;
  SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!f) {
    *error = std::string("mu-law encoding failed: ") + sf_strerror(nullptr);
    return false;
  }
  // The library's mu-law writer indexes its table with the scaled sample and does not clip.
  std::vector<float> clipped(samples);
  for (float& x : clipped) x = std::clamp(x, -1.0f, 1.0f);
  const sf_count_t n = static_cast<sf_count_t>(clipped.size());
  const bool ok = sf_write_float(f, clipped.data(), n) == n;
  if (!ok) *error = std::string("mu-law encoding failed: ") + sf_strerror(f);
  sf_close(f);
  return ok && out->size() == samples.size();
}

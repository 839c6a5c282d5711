// The one sample buffer of the process, allocated on first use and kept until exit.
#include "audio/sample_buffer.h"

SampleBuffer& tts_sample_buffer() {
  // Never freed: it lives as long as the process, and a run reuses it for its one sound. Only
  // the pages written are ever touched.
  static SampleBuffer buffer{new unsigned char[SAMPLE_BUFFER_SIZE + SAMPLE_STORE_SLACK], 0, {}, 0};
  return buffer;
}

void tts_sample_parts(std::vector<PlatBytes>* parts) {
  const SampleBuffer& buf = tts_sample_buffer();
  if (buf.length <= 0) return;
  if (buf.pieces_length != buf.length) {
    parts->push_back(PlatBytes{buf.bytes, static_cast<size_t>(buf.length)});
    return;
  }
  for (const SamplePiece& p : buf.pieces) {
    parts->push_back(PlatBytes{buf.bytes + p.offset, static_cast<size_t>(p.n)});
  }
}

std::string tts_sample_text() {
  std::vector<PlatBytes> parts;
  tts_sample_parts(&parts);
  std::string out;
  for (const PlatBytes& p : parts) out.append(static_cast<const char*>(p.data), p.n);
  return out;
}

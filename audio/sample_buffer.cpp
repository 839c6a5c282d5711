// The sample buffer's storage, and the announcement read out of it.
#include "audio/sample_buffer.h"

// Without () after the array the bytes start indeterminate, so making the buffer writes none of
// them.
SampleBuffer::SampleBuffer() : bytes(new unsigned char[SAMPLE_BUFFER_SIZE + SAMPLE_STORE_SLACK]) {}

SampleBuffer::~SampleBuffer() { delete[] bytes; }

// The parts point into buf.bytes and own nothing, so buf must outlive them.
void tts_sample_parts(const SampleBuffer& buf, std::vector<PlatBytes>* parts) {
  if (buf.length <= 0) return;
  if (buf.pieces_length != buf.length) {
    parts->push_back(PlatBytes{buf.bytes, static_cast<size_t>(buf.length)});
    return;
  }
  // Pieces {0, 100}, {400, 50}, {0, 100} give 250 bytes, the first 100 twice.
  for (const SamplePiece& p : buf.pieces) {
    parts->push_back(PlatBytes{buf.bytes + p.offset, static_cast<size_t>(p.n)});
  }
}

std::string tts_sample_text(const SampleBuffer& buf) {
  std::vector<PlatBytes> parts;
  tts_sample_parts(buf, &parts);
  std::string out;
  // The explicit count keeps zero bytes among the samples.
  for (const PlatBytes& p : parts) out.append(static_cast<const char*>(p.data), p.n);
  return out;
}

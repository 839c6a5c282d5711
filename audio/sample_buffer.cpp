// The one sample buffer of the process, allocated on first use and kept until exit.
#include "audio/sample_buffer.h"

SampleBuffer& tts_sample_buffer() {
  // Never freed: it lives as long as the process, and a run reuses it for its one sound.
  static SampleBuffer buffer{new unsigned char[SAMPLE_BUFFER_SIZE], 0};
  return buffer;
}

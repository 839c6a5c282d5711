// Temporary stand-ins; replaced as the subsystem is built.
#include "audio/prompt_loader.h"
#include "audio/sample_buffer.h"
#include "audio/wav_writer.h"
// Satisfies callers of the audio interface without doing any audio work: loading leaves the buffer
// untouched, names come back unchanged and writing always reports failure.
SampleBuffer& tts_sample_buffer() { static SampleBuffer b{new unsigned char[SAMPLE_BUFFER_SIZE], 0}; return b; }
void tts_load_prompt(const std::string&, const std::string&) {}
std::string tts_prompt_base_name(const std::string& n) { return n; }
std::optional<std::string> tts_dat_name(const std::string& n) { return n; }
bool tts_write_wav(const std::string&) { return false; }

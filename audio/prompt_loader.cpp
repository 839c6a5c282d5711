// The prompt loader: each prompt's recording is read straight into the sample buffer, the
// .dat file first and the .raw file when there is none, and its last 150 bytes are cut.
#include "audio/prompt_loader.h"

#include <cstring>

#include "audio/sample_buffer.h"
#include "config/log.h"
#include "platform/platform.h"

namespace {

// Paths hold fewer characters than this.
constexpr size_t PROMPT_PATH_LIMIT = 2560;

// Message words reach the loader as prompt names, so a base name must stay a plain file name
// inside the prompt directory: no separator, not "..", not empty.
bool is_safe_base_name(const std::string& base) {
  if (base.empty() || base == "..") return false;
  for (char c : base) {
    if (plat_is_sep(c) || c == '\0') return false;
  }
  return true;
}

// Opens a recording; a directory counts as missing (it opens for reading on POSIX but is no
// recording).
PlatFile open_recording(const std::string& path) {
  if (path.size() >= PROMPT_PATH_LIMIT || plat_is_directory(path)) return PlatFile{};
  return plat_open_read(path);
}

// Appends the file's bytes to the buffer with large reads, until its end, a read error or the
// fill limit (then the warning).
void append_file(PlatFile f, SampleBuffer* buf, const std::string& base) {
  for (;;) {
    if (buf->length > SAMPLE_BUFFER_FILL_LIMIT) {
      unsigned char probe;
      if (plat_read(f, &probe, 1) == 1) {
        tts_log(TTS_LL_WARN, "File too long. Item: [%s] ignored ...\n", base.c_str());
      }
      return;
    }
    const size_t room = static_cast<size_t>(SAMPLE_BUFFER_FILL_LIMIT + 1 - buf->length);
    long r = plat_read(f, buf->bytes + buf->length, room);
    if (r <= 0) return;
    buf->length += static_cast<int32_t>(r);
  }
}

}  // namespace

std::string tts_prompt_base_name(const std::string& prompt_name) {
  std::string base = prompt_name;
  size_t marker = base.find(PROMPT_LOADER_MARKER);
  if (marker != std::string::npos) base.erase(0, marker + std::strlen(PROMPT_LOADER_MARKER));
  size_t wav = base.find(".wav");
  if (wav != std::string::npos) base.erase(wav);
  return base;
}

namespace {

// Opens the recording of a base name, the .dat file first; *path gets the file opened.
PlatFile open_prompt(const std::string& base, const std::string& prompt_dir, std::string* path) {
  PlatFile f;
  if (!is_safe_base_name(base)) return f;
  // A name too long for a .dat name can still have a .raw recording.
  if (std::optional<std::string> dat = tts_dat_name(base)) {
    *path = prompt_dir + *dat + ".dat";
    f = open_recording(*path);
  }
  if (!f.is_open()) {
    *path = prompt_dir + base + ".raw";
    f = open_recording(*path);
  }
  if (!f.is_open()) path->clear();
  return f;
}

}  // namespace

std::string tts_find_prompt_file(const std::string& prompt_name, const std::string& prompt_dir) {
  std::string path;
  if (prompt_dir.empty()) return path;
  PlatFile f = open_prompt(tts_prompt_base_name(prompt_name), prompt_dir, &path);
  plat_close(&f);
  return path;
}

void tts_load_prompt(const std::string& prompt_name, const std::string& prompt_dir) {
  // An empty entry (a recording without a contents text) is a missing prompt like any other.
  if (prompt_dir.empty()) return;
  const std::string base = tts_prompt_base_name(prompt_name);
  std::string path;
  PlatFile f = open_prompt(base, prompt_dir, &path);
  if (!f.is_open()) {
    tts_log(TTS_LL_ERR, "RAW item: [%s] is missing ...\n", base.c_str());
    return;
  }
  SampleBuffer& buf = tts_sample_buffer();
  append_file(f, &buf, base);
  buf.length = buf.length > PROMPT_TAIL_CUT ? buf.length - PROMPT_TAIL_CUT : 0;
  plat_close(&f);
}

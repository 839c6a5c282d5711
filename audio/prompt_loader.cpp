// The prompt loader: each prompt's recording is read straight into the sample buffer, the
// .dat file first and the .raw file when there is none, and its last 150 bytes are cut.
// Files are opened directly (nothing is looked up before the open), and a prompt spoken again
// in the same run is copied from where its recording already stands in the buffer, not read
// again.
#include "audio/prompt_loader.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <unordered_map>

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

// What a run learnt of a prompt: missing, or where its whole recording stands. Its bytes less
// the tail stay in the buffer until a later cut reaches below them (the next prompt is written
// over the tail, so that is kept here).
struct Known {
  bool missing = false;
  std::string reason;  // of a missing one: why its file could not be opened ("" when no file was tried)
  int32_t offset = 0;  // of the recording in the buffer
  int32_t kept = 0;    // bytes of it that stay in the buffer, from offset
  int32_t tail_length = 0;
  std::array<unsigned char, PROMPT_TAIL_CUT> tail;
};

// What the run learnt, by base name, for one prompt directory (a run has one; another one
// starts afresh).
struct KnownPrompts {
  std::string dir;
  std::unordered_map<std::string, Known> by_base;
};

std::unordered_map<std::string, Known>& known_prompts(const std::string& prompt_dir) {
  static auto* known = new KnownPrompts();
  if (known->dir != prompt_dir) {
    known->by_base.clear();
    known->dir = prompt_dir;
  }
  return known->by_base;
}

// The loader's file for a base name, opened, and its first read of n bytes into dest.
struct Opened {
  PlatFile file;
  std::string path;
  long first = -1;  // bytes of the first read
  std::string reason;  // when not open: the system's reason, a failure other than absence first
};

// Opens the loader's file for a base name and makes its first read. Not open when there is
// none: a name that leaves the directory, a path too long, a missing file, or anything but a
// regular file (a directory, a FIFO, which is never waited on, a device).
Opened open_recording(const std::string& base, const std::string& prompt_dir, void* dest,
                      size_t n) {
  Opened out;
  if (!is_safe_base_name(base)) return out;
  for (int candidate = 0; candidate < 2; ++candidate) {
    std::string path;
    if (candidate == 0) {
      // A name too long for a .dat name can still have a .raw recording.
      std::optional<std::string> dat = tts_dat_name(base);
      if (!dat) continue;
      path.reserve(prompt_dir.size() + dat->size() + 4);
      path.append(prompt_dir).append(*dat).append(".dat");
    } else {
      path.reserve(prompt_dir.size() + base.size() + 4);
      path.append(prompt_dir).append(base).append(".raw");
    }
    if (path.size() >= PROMPT_PATH_LIMIT) continue;
    std::string reason;
    PlatFile f = plat_open_read_regular(path, &reason);
    long r = -1;
    if (f.is_open()) {
      r = plat_read(f, dest, n, &reason);
      if (r < 0) plat_close(&f);
    }
    if (r < 0) {
      // A file that is there but cannot be read says more than the absence of the other one.
      if (out.reason.empty() || out.reason == std::strerror(ENOENT)) out.reason = std::move(reason);
      continue;
    }
    out.file = f;
    out.path = std::move(path);
    out.first = r;
    return out;
  }
  return out;
}

void warn_too_long(const std::string& base) {
  tts_log(TTS_LL_WARN, "File too long. Item: [%s] ignored ...\n", base.c_str());
}

// Bytes of the buffer that may still be filled: a byte is appended only while the length is
// at most the fill limit.
size_t room_of(const SampleBuffer& buf) {
  return buf.length > SAMPLE_BUFFER_FILL_LIMIT
             ? 0
             : static_cast<size_t>(SAMPLE_BUFFER_FILL_LIMIT + 1 - buf.length);
}

// Reads an opened recording into the buffer with large reads, until its end, a read error or
// the fill limit (then the warning). True when the whole file was read: its bytes are then
// the buffer's last `*read` bytes.
bool append_file(Opened* f, SampleBuffer* buf, const std::string& base, size_t* read) {
  const int32_t start = buf->length;
  bool whole = false;
  for (long r = f->first;;) {
    if (r <= 0) {
      whole = r == 0;
      break;
    }
    buf->length += static_cast<int32_t>(r);
    if (room_of(*buf) == 0) {
      unsigned char probe;
      const long more = plat_read(f->file, &probe, 1);
      if (more == 1) warn_too_long(base);
      whole = more == 0;
      break;
    }
    r = plat_read(f->file, buf->bytes + buf->length, room_of(*buf));
  }
  *read = static_cast<size_t>(buf->length - start);
  return whole;
}

// The same bytes from a recording read before, with the same limit and warning.
void append_known(const Known& k, SampleBuffer* buf, const std::string& base) {
  const size_t size = static_cast<size_t>(k.kept + k.tail_length);
  const size_t n = std::min(size, room_of(*buf));
  const size_t from_buffer = std::min(n, static_cast<size_t>(k.kept));
  // The copy lies below the length, the destination at it: they never overlap.
  std::memcpy(buf->bytes + buf->length, buf->bytes + k.offset, from_buffer);
  std::memcpy(buf->bytes + buf->length + from_buffer, k.tail.data(), n - from_buffer);
  buf->length += static_cast<int32_t>(n);
  if (n < size) warn_too_long(base);
}

// Notes a recording just read whole: its `read` bytes end the buffer.
void keep(Known* k, const SampleBuffer& buf, size_t read) {
  const int32_t size = static_cast<int32_t>(read);
  k->offset = buf.length - size;
  k->tail_length = std::min(size, PROMPT_TAIL_CUT);
  k->kept = size - k->tail_length;
  std::memcpy(k->tail.data(), buf.bytes + buf.length - k->tail_length,
              static_cast<size_t>(k->tail_length));
}

// After a cut below `length` (a recording shorter than the cut), the recordings that stood
// above it are overwritten by what follows: they are read again when spoken again.
void forget_above(std::unordered_map<std::string, Known>* known, int32_t length) {
  for (auto it = known->begin(); it != known->end();) {
    const Known& k = it->second;
    if (!k.missing && k.kept > 0 && k.offset + k.kept > length) {
      it = known->erase(it);
    } else {
      ++it;
    }
  }
}

// The message of a missing recording, and on a line of its own the system's reason when a file
// was tried.
void log_missing(const std::string& base, const std::string& reason) {
  tts_log(TTS_LL_ERR, "RAW item: [%s] is missing ...\n", base.c_str());
  if (!reason.empty()) tts_log(TTS_LL_ERR, "Reason: %s\n", reason.c_str());
}

void cut_tail(SampleBuffer* buf) {
  buf->length = buf->length > PROMPT_TAIL_CUT ? buf->length - PROMPT_TAIL_CUT : 0;
}

}  // namespace

std::string tts_prompt_dir(std::string lpdat, const std::string& code, const std::string& id) {
  plat_add_separator(&lpdat);
  lpdat.append(code).append("_").append(id).append("_bin").push_back(PATH_SEP);
  return lpdat;
}

std::string tts_prompt_base_name(const std::string& prompt_name) {
  std::string_view base = prompt_name;
  const size_t marker = base.find(PROMPT_MARK);
  if (marker != std::string_view::npos) base.remove_prefix(marker + PROMPT_MARK.size());
  return std::string(base.substr(0, base.find(WAV_SUFFIX)));
}

std::string tts_find_prompt_file(const std::string& prompt_name, const std::string& prompt_dir) {
  if (prompt_dir.empty()) return std::string();
  unsigned char probe;
  Opened f = open_recording(tts_prompt_base_name(prompt_name), prompt_dir, &probe, 1);
  if (!f.file.is_open()) return std::string();
  plat_close(&f.file);
  return f.path;
}

void tts_load_prompt(const std::string& prompt_name, const std::string& prompt_dir) {
  // An empty entry (a recording without a contents text) is a missing prompt like any other.
  if (prompt_dir.empty()) return;
  const std::string base = tts_prompt_base_name(prompt_name);
  SampleBuffer& buf = tts_sample_buffer();
  const int32_t before = buf.length;
  auto& known = known_prompts(prompt_dir);
  auto it = known.find(base);
  if (it != known.end() && it->second.missing) {
    log_missing(base, it->second.reason);
    return;
  }
  // A buffer shortened from outside since (a new run without tts_forget_prompts) no longer
  // holds the recording.
  const bool in_buffer = it != known.end() && (it->second.kept == 0 ||
                                               it->second.offset + it->second.kept <= buf.length);
  if (in_buffer) {
    append_known(it->second, &buf, base);
  } else {
    // The first read goes straight into the buffer (one byte of probe when it is full).
    unsigned char probe;
    const size_t room = room_of(buf);
    Opened f = room > 0 ? open_recording(base, prompt_dir, buf.bytes + buf.length, room)
                        : open_recording(base, prompt_dir, &probe, 1);
    if (!f.file.is_open()) {
      log_missing(base, f.reason);
      Known& k = known[base];
      k.missing = true;
      k.reason = std::move(f.reason);
      return;
    }
    if (room == 0) {
      if (f.first == 1) warn_too_long(base);
    } else {
      size_t read = 0;
      if (append_file(&f, &buf, base, &read)) keep(&known[base], buf, read);
    }
    plat_close(&f.file);
  }
  cut_tail(&buf);
  if (buf.length < before) forget_above(&known, buf.length);
}

void tts_forget_prompts() { known_prompts(std::string()).clear(); }

// The prompt loader: each prompt's recording is read straight into the sample buffer, the
// .dat file first and the .raw file when there is none, and the announcement's last 150 bytes
// are cut after it. Files are opened directly (nothing is looked up before the open). The
// recordings read stand whole, one after another, in the buffer, and the announcement is a
// list of pieces of them (SampleBuffer::pieces): a prompt spoken again in the same run is a
// piece of what was read, neither read again nor copied, and a cut only shortens the list.
#include "audio/prompt_loader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "audio/sound_store.h"
#include "config/messages.h"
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

using Known = KnownPrompt;

// What the store knows of the prompt directory's prompts (a run has one directory; another
// one starts afresh).
std::unordered_map<std::string, Known>& known_prompts(SoundStore* sound,
                                                      const std::string& prompt_dir) {
  if (sound->known_dir != prompt_dir) {
    sound->known.clear();
    sound->known_dir = prompt_dir;
  }
  return sound->known;
}

// The recordings kept are forgotten (the missing ones stay missing): they are read again when
// spoken again.
void forget_kept(std::unordered_map<std::string, Known>* known) {
  std::erase_if(*known, [](const auto& entry) { return !entry.second.missing; });
}

// Makes the announcement the buffer's first `length` bytes, one piece, with nothing stored
// beyond it. The pieces are moved down in order when each lies at or above its place (no
// later piece is then overwritten before it moves), else copied out and back.
void settle(SoundStore* sound) {
  SampleBuffer* buf = &sound->buffer;
  if (buf->pieces_length == buf->length) {
    bool in_order = true;
    int32_t at = 0;
    for (const SamplePiece& p : buf->pieces) {
      in_order = in_order && p.offset >= at;
      at += p.n;
    }
    if (in_order) {
      at = 0;
      for (const SamplePiece& p : buf->pieces) {
        if (p.offset != at) std::memmove(buf->bytes + at, buf->bytes + p.offset, static_cast<size_t>(p.n));
        at += p.n;
      }
    } else {
      const std::string text = tts_sample_text(*buf);
      std::memcpy(buf->bytes, text.data(), text.size());
    }
  }
  // A length set from outside means its first bytes.
  buf->pieces.clear();
  if (buf->length > 0) buf->pieces.push_back(SamplePiece{0, buf->length});
  buf->pieces_length = buf->length;
  sound->stored = buf->length;
  forget_kept(&sound->known);
}

// Appends n bytes of the buffer from offset to the announcement.
void append_piece(SampleBuffer* buf, int32_t offset, int32_t n) {
  if (n <= 0) return;
  std::vector<SamplePiece>& pieces = buf->pieces;
  if (!pieces.empty() && pieces.back().offset + pieces.back().n == offset) {
    pieces.back().n += n;
  } else {
    pieces.push_back(SamplePiece{offset, n});
  }
  buf->length += n;
  buf->pieces_length = buf->length;
}

// The loader's file for a base name, opened, and its first read of n bytes into dest.
struct Opened {
  PlatFile file;
  std::string path;
  long first = -1;  // bytes of the first read
  std::string reason;  // the system's reason: why it is not open (a failure other than absence
                       // first), or why a later read failed
};

// Opens the loader's file for a base name and makes its first read. Not open when there is
// none: a name that leaves the directory, a path too long, a missing file, or anything but a
// regular file (a directory, a FIFO, which is never waited on, a device). *size (when given)
// gets the file's size.
Opened open_recording(const std::string& base, const std::string& prompt_dir, void* dest,
                      size_t n, int64_t* size = nullptr) {
  Opened out;
  if (!is_safe_base_name(base)) return out;
  for (int candidate = 0; candidate < 2; ++candidate) {
    std::string path;
    path.reserve(prompt_dir.size() + base.size() + 4);
    path.append(prompt_dir);
    if (candidate == 0) {
      // A name too long for a .dat name can still have a .raw recording.
      if (!tts_append_dat_name(base, &path)) continue;
      path.append(".dat");
    } else {
      path.append(base).append(".raw");
    }
    if (path.size() >= PROMPT_PATH_LIMIT) continue;
    std::string reason;
    PlatFile f = plat_open_read_regular(path, &reason, size);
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

void warn_too_long(Log& log, Statuses* statuses, const std::string& base) {
  status_report(log, statuses, MSG_PROMPT_TOO_LONG, TTS_LL_WARN, base);
}

// Bytes that may still be appended to an announcement of this length: a byte is appended only
// while the length is at most the fill limit.
size_t room_after(int32_t length) {
  return length > SAMPLE_BUFFER_FILL_LIMIT ? 0
                                           : static_cast<size_t>(SAMPLE_BUFFER_FILL_LIMIT + 1 - length);
}

size_t room_of(const SampleBuffer& buf) { return room_after(buf.length); }

// Reads the rest of an opened recording, whose first read went to dest, with large reads until
// its end, a read error (reported with its reason; the bytes read stay) or `room` bytes in all
// (then the warning when more follows). True when the whole file was read; *got is the bytes
// read.
bool read_rest(Log& log, Statuses* statuses, Opened* f, unsigned char* dest, size_t room,
               const std::string& base, PromptReadFn read, size_t* got) {
  size_t n = 0;
  long r = f->first;
  for (;;) {
    if (r <= 0) break;
    n += static_cast<size_t>(r);
    if (n == room) {
      unsigned char probe;
      r = read(f->file, &probe, 1, &f->reason);
      if (r == 1) warn_too_long(log, statuses, base);
      break;
    }
    r = read(f->file, dest + n, room - n, &f->reason);
  }
  *got = n;
  if (r < 0) {
    Status s = make_status(MSG_PROMPT_READ_ERROR, TTS_LL_WARN, f->path, std::move(f->reason));
    s.second = base;
    status_report(log, statuses, std::move(s));
  }
  return r == 0;
}

// A recording read before, with the same limit and warning.
void append_known(Log& log, Statuses* statuses, const Known& k, SampleBuffer* buf,
                  const std::string& base) {
  const size_t n = std::min(static_cast<size_t>(k.size), room_of(*buf));
  append_piece(buf, k.offset, static_cast<int32_t>(n));
  if (n < static_cast<size_t>(k.size)) warn_too_long(log, statuses, base);
}

// A missing recording, with the system's reason when a file was tried.
void report_missing(Log& log, Statuses* statuses, const std::string& base,
                    const std::string& reason) {
  status_report(log, statuses, MSG_PROMPT_MISSING, TTS_LL_ERR, base, reason);
}

// The announcement's last 150 bytes go (all of it when shorter).
void cut_tail(SampleBuffer* buf) {
  int32_t cut = std::min(buf->length, PROMPT_TAIL_CUT);
  buf->length -= cut;
  buf->pieces_length = buf->length;
  while (cut > 0) {
    SamplePiece& last = buf->pieces.back();
    const int32_t n = std::min(cut, last.n);
    last.n -= n;
    cut -= n;
    if (last.n == 0) buf->pieces.pop_back();
  }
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

namespace {

// The path of the file the loader would read for a base name, "" when the recording is missing
// (*reason then says why, as open_recording does); *size (when given) gets the file's size.
std::string look_up_recording(const std::string& base, const std::string& prompt_dir,
                              int64_t* size, std::string* reason) {
  unsigned char probe;
  Opened f = open_recording(base, prompt_dir, &probe, 1, size);
  if (!f.file.is_open()) {
    *reason = std::move(f.reason);
    return std::string();
  }
  plat_close(&f.file);
  return std::move(f.path);
}

}  // namespace

std::string tts_find_prompt_file(const std::string& prompt_name, const std::string& prompt_dir) {
  if (prompt_dir.empty()) return std::string();
  std::string reason;
  return look_up_recording(tts_prompt_base_name(prompt_name), prompt_dir, nullptr, &reason);
}

void tts_load_prompt(SoundStore& sound, Log& log, const std::string& prompt_name,
                     const std::string& prompt_dir, Statuses* statuses, PromptReadFn read) {
  // An empty entry (a recording without a contents text) is a missing prompt like any other.
  if (prompt_dir.empty()) return;
  const std::string base = tts_prompt_base_name(prompt_name);
  SampleBuffer& buf = sound.buffer;
  auto& known = known_prompts(&sound, prompt_dir);
  // A length set from outside means the buffer's first bytes.
  if (buf.pieces_length != buf.length) settle(&sound);
  auto it = known.find(base);
  if (it != known.end() && it->second.missing) {
    report_missing(log, statuses, base, it->second.reason);
    return;
  }
  if (it != known.end()) {
    append_known(log, statuses, it->second, &buf, base);
  } else {
    // The first read goes straight into the buffer after what was read before (one byte of
    // probe when the announcement is full), so there must be room for all that may follow.
    const size_t room = room_of(buf);
    constexpr int32_t STORE = SAMPLE_BUFFER_SIZE + SAMPLE_STORE_SLACK;
    if (static_cast<size_t>(STORE - sound.stored) < room) settle(&sound);
    unsigned char probe;
    unsigned char* const dest = buf.bytes + sound.stored;
    Opened f = room > 0 ? open_recording(base, prompt_dir, dest, room)
                        : open_recording(base, prompt_dir, &probe, 1);
    if (!f.file.is_open()) {
      report_missing(log, statuses, base, f.reason);
      Known& k = known[base];
      k.missing = true;
      k.reason = std::move(f.reason);
      return;
    }
    if (room == 0) {
      if (f.first == 1) warn_too_long(log, statuses, base);
    } else {
      size_t got = 0;
      const int32_t at = sound.stored;
      const bool whole = read_rest(log, statuses, &f, dest, room, base, read, &got);
      sound.stored += static_cast<int32_t>(got);
      append_piece(&buf, at, static_cast<int32_t>(got));
      if (whole) known[base] = Known{false, std::string(), at, static_cast<int32_t>(got)};
    }
    plat_close(&f.file);
  }
  cut_tail(&buf);
}

void tts_measure_prompt(Log& log, const std::string& prompt_name, const std::string& prompt_dir,
                        int32_t* length, std::string* file, Statuses* statuses) {
  file->clear();
  if (prompt_dir.empty()) return;
  const std::string base = tts_prompt_base_name(prompt_name);
  int64_t size = 0;
  std::string reason;
  *file = look_up_recording(base, prompt_dir, &size, &reason);
  if (file->empty()) {
    report_missing(log, statuses, base, reason);
    return;
  }
  const size_t n = std::min(static_cast<size_t>(size), room_after(*length));
  if (n < static_cast<size_t>(size)) warn_too_long(log, statuses, base);
  *length = std::max(*length + static_cast<int32_t>(n) - PROMPT_TAIL_CUT, 0);
}

void tts_forget_prompts(SoundStore& sound) {
  // What is in the buffer stays, as its first bytes.
  settle(&sound);
  known_prompts(&sound, std::string()).clear();
}

// Finds each prompt's recording in the prompt directory and appends it to a sound store's sample
// buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/sound_store.h"
#include "config/log.h"
#include "config/status.h"
#include "langpack/prompt_entry.h"
#include "platform/platform.h"

// Bytes dropped from the end of every loaded recording (18.75 ms); the next prompt is written
// over them.
constexpr int32_t PROMPT_TAIL_CUT = 150;

// How the loader reads a recording's bytes after its first read: plat_read, unless a test hands
// in a failing one.
using PromptReadFn = long (*)(PlatFile f, void* buf, size_t n, std::string* err);

// Appends the recording of one prompt ("*SYSCOM*name.wav", "*SYSCOM*name" or "name"), less its
// last 150 bytes, to the store's buffer. A missing recording contributes nothing; one whose
// reading fails part way keeps the bytes read. Each failure (a missing recording, the fill
// limit, a read error) goes to *statuses, or to the log when statuses is null. Each recording
// is read once per store; a prompt spoken again is copied from what was read.
void tts_load_prompt(SoundStore& sound, Log& log, const std::string& prompt_name,
                     const std::string& prompt_dir, Statuses* statuses = nullptr,
                     PromptReadFn read = plat_read);

// What tts_load_prompt would add for a prompt, worked out from the size of its file instead of
// its bytes: the same file, the same messages (a missing recording, the fill limit) and the same
// cut, applied to *length, the announcement's length so far. *file gets the path of the file,
// "" when the recording is missing. Nothing is read and no sound store is touched. The failures
// go to *statuses, or to the log when statuses is null.
void tts_measure_prompt(Log& log, const std::string& prompt_name, const std::string& prompt_dir,
                        int32_t* length, std::string* file, Statuses* statuses = nullptr);

// Forgets what the store read: the next load of every prompt reads its file again (tests and
// tools that change the files between loads call it).
void tts_forget_prompts(SoundStore& sound);

// The path of the file tts_load_prompt reads for a prompt: the .dat file of its base name, or
// else its .raw file, in the prompt directory (which ends with a separator). Empty when the
// prompt is missing: a name that would leave the directory, a path too long, no such file, or
// a directory in its place. The tools call this to agree with the system.
std::string tts_find_prompt_file(const std::string& prompt_name, const std::string& prompt_dir);

// The prompt directory of a pack: lpdat (a separator is added when it has none), then
// CODE_ID_bin and a separator.
std::string tts_prompt_dir(std::string lpdat, const std::string& code, const std::string& id);

// The base name a prompt entry reduces to (marker and ".wav" tail dropped).
std::string tts_prompt_base_name(const std::string& prompt_name);

// The encoded (.dat) file name of a base name, without ".dat"; nothing for names of 50
// characters or more (with a console message).
std::optional<std::string> tts_dat_name(const std::string& base_name);
// The same appended to *out; false (with the console message, *out unchanged) for names of 50
// characters or more.
bool tts_append_dat_name(const std::string& base_name, std::string* out);

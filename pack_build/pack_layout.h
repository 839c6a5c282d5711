// The files of pack sources and of a built pack. A built pack directory OUT holds:
//   OUT/rules, OUT/contents   the stored (scrambled) rules and contents files
//   OUT/<code>_<id>_bin/      the prompt directory: one .dat recording per prompt (a .raw one
//                             for a name too long for a .dat name)
//   OUT/pack.cfg              the configuration keys of the pack (id, code, version, rules,
//                             contents); a configuration uses lpdat=OUT
//   OUT/manifest.txt          what each recording was made from, so a rebuild redoes only
//                             what changed
#pragma once

#include <cstdint>
#include <string>

// Sources (a directory such as packs/es-mx/).
constexpr const char* PACK_SRC_RULES = "rules.txt";
constexpr const char* PACK_SRC_CONTENTS = "contents.txt";
constexpr const char* PACK_SRC_TRANSCRIPTS = "transcripts.txt";
constexpr const char* PACK_SRC_SETTINGS = "pack.cfg";
constexpr const char* PACK_SRC_RECORDINGS = "recordings.txt";  // optional, pack_voice_sources.h

// A built pack.
constexpr const char* PACK_RULES = "rules";
constexpr const char* PACK_CONTENTS = "contents";
constexpr const char* PACK_CONFIG = "pack.cfg";
constexpr const char* PACK_MANIFEST = "manifest.txt";

// The prompt directory's name, as the system builds it from the keys code and id.
inline std::string pack_prompt_dir_name(const std::string& code, int32_t id) {
  return code + "_" + std::to_string(id) + "_bin";
}

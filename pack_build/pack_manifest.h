// The manifest of a built pack (OUT/manifest.txt): for every prompt, a hash of what its
// recording was made from, the file it is stored in and how it was made, so that a rebuild
// redoes only what changed and check can tell a talent's recordings from the synthetic voice.
// One line a prompt: "NAME<TAB>HASH<TAB>FILE<TAB>SOURCE"; "#" starts a comment line. Manifests
// of earlier builds have no SOURCE; it then reads as empty.
#pragma once

#include <map>
#include <string>

constexpr const char* MANIFEST_SOURCE_VOICE = "voice";
constexpr const char* MANIFEST_SOURCE_RECORDING = "recording";
constexpr const char* MANIFEST_SOURCE_SILENCE = "silence";

struct ManifestEntry {
  std::string hash;
  std::string file;
  std::string source;  // one of the MANIFEST_SOURCE_ names, or empty
};

// Prompt name -> entry; lines that are not entries are skipped.
std::map<std::string, ManifestEntry> pack_read_manifest(const std::string& text);

// The manifest's header line.
std::string pack_manifest_header();
// One entry's line.
std::string pack_manifest_line(const std::string& name, const ManifestEntry& entry);

// Reading and writing the manifest of a built pack; see pack_manifest.h.
#include "pack_build/pack_manifest.h"

#include "pack_build/pack_util.h"

// Reads manifest text into a map and builds the header and entry lines in the same tab-separated
// layout, so written entries can be read back; the header starts with "#" and is skipped.
std::map<std::string, ManifestEntry> pack_read_manifest(const std::string& text) {
  std::map<std::string, ManifestEntry> m;
  for (const std::string& line : pack_lines(text)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t t1 = line.find('\t');
    const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos) continue;
    const size_t t3 = line.find('\t', t2 + 1);
    ManifestEntry e;
    e.hash = line.substr(t1 + 1, t2 - t1 - 1);
    // Without a third tab the file name runs to the end of the line and source stays empty.
    e.file = line.substr(t2 + 1, t3 == std::string::npos ? std::string::npos : t3 - t2 - 1);
    if (t3 != std::string::npos) e.source = line.substr(t3 + 1);
    // A repeated name replaces the earlier entry.
    m[line.substr(0, t1)] = e;
  }
  return m;
}

std::string pack_manifest_header() {
  return "# quorva-langpack build manifest: prompt, source hash, file, made from\n";
}

std::string pack_manifest_line(const std::string& name, const ManifestEntry& entry) {
  return name + "\t" + entry.hash + "\t" + entry.file + "\t" + entry.source + "\n";
}

// File and line helpers, the console guard and the manifest hash of the pack tools.
#include "pack_build/pack_util.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "langpack/language_reader.h"
#include "platform/platform.h"

// Reads pack files whole under one size limit and cuts them into lines, with faults reported by
// file and 1-based line. The rest writes files, redirects descriptor 1 for the life of a guard
// object, and hashes text for the manifest.
bool pack_read_file(const std::string& path, std::string* out, std::string* why) {
  return plat_read_regular_file(path, static_cast<size_t>(LANG_FILE_LIMIT), out, why);
}

bool pack_read_optional_file(const std::string& path, std::string* out, bool* present,
                             std::string* why) {
  // symlink_status does not follow links, so a dangling link counts as present and fails in the
  // read instead of passing for a file left out.
  std::error_code ec;
  *present = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  if (!*present) {
    out->clear();
    return true;
  }
  return pack_read_file(path, out, why);
}

std::string pack_cannot_read(const std::string& path, const std::string& why) {
  return "cannot read " + path + ": " + why;
}

std::vector<std::string> pack_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  return lines;
}

bool pack_source_lines_within(const char* file, const std::string& text,
                              std::vector<std::string>* lines, std::string* error) {
  if (lines != nullptr) lines->clear();
  int n = 0;
  for (size_t at = 0; at < text.size(); ++n) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    size_t length = nl - at;
    // The length test keeps a blank line from looking at the byte before it. The CR does not count
    // towards the limit.
    if (length > 0 && text[nl - 1] == '\r') --length;
    if (length > LANG_LINE_LIMIT) {
      *error = pack_line_error(file, n + 1,
                               "line longer than " + std::to_string(LANG_LINE_LIMIT) + " bytes");
      if (lines != nullptr) lines->clear();
      return false;
    }
    if (lines != nullptr) lines->push_back(text.substr(at, length));
    at = nl + 1;
  }
  return true;
}

std::string pack_line_error(const char* file, int line, const std::string& what) {
  return std::string(file) + ":" + std::to_string(line) + ": " + what;
}

bool pack_write_file(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return plat_write_file_atomic(path, bytes.data(), bytes.size());
}

ConsoleToStderr::ConsoleToStderr() {
  // Flushed before the switch, so text already buffered still reaches the real standard output.
  std::fflush(stdout);
  saved_ = dup(1);
  if (saved_ >= 0) dup2(2, 1);
}

ConsoleToStderr::~ConsoleToStderr() {
  // Flushed while descriptor 1 still leads to standard error, so guarded text cannot spill into
  // the restored output.
  std::fflush(stdout);
  if (saved_ >= 0) {
    dup2(saved_, 1);
    close(saved_);
  }
}

void Fnv64::add(const std::string& s) {
  // Unsigned, so bytes from 0x80 up are not sign-extended into the hash.
  for (unsigned char c : s) {
    h_ ^= c;
    h_ *= 1099511628211ull;
  }
}

void Fnv64::add_field(const std::string& s) {
  // "ab", "c" hashes as "2:ab1:c", but "a", "bc" as "1:a2:bc".
  add(std::to_string(s.size()));
  add(":");
  add(s);
}

std::string Fnv64::hex() const {
  // Sixteen hex digits and the terminating null.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", h_);
  return buf;
}

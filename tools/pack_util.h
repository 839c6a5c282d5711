// Small helpers of the pack tools: whole-file reading, writing and splitting into lines, and a guard that sends the
// system's console lines to standard error while the tools print their own results.
#pragma once

#include <string>
#include <vector>

bool pack_read_file(const std::string& path, std::string* out);
// The lines of text without their '\n'; a last line without one counts too.
std::vector<std::string> pack_lines(const std::string& text);
// The lines of a pack source file (pack.cfg, transcripts.txt, recordings.txt): pack_lines, each
// without a CR before its '\n'.
std::vector<std::string> pack_source_lines(const std::string& text);
// "FILE:LINE: WHAT", how the source readers name a faulty line.
std::string pack_line_error(const char* file, int line, const std::string& what);
// Writes atomically, creating the directory when needed.
bool pack_write_file(const std::string& path, const std::string& bytes);

// While alive, what the system writes to standard output goes to standard error.
class ConsoleToStderr {
 public:
  ConsoleToStderr();
  ~ConsoleToStderr();
  ConsoleToStderr(const ConsoleToStderr&) = delete;
  ConsoleToStderr& operator=(const ConsoleToStderr&) = delete;

 private:
  int saved_ = -1;
};

// 64-bit FNV-1a, for the build manifest.
class Fnv64 {
 public:
  void add(const std::string& s);
  void add_field(const std::string& s);  // with its length, so that fields cannot run together
  std::string hex() const;

 private:
  unsigned long long h_ = 1469598103934665603ull;
};

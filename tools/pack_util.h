// Small helpers of the pack tools: whole-file reading and writing, and a guard that sends the
// system's console lines to standard error while the tools print their own results.
#pragma once

#include <string>

bool pack_read_file(const std::string& path, std::string* out);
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

// Small helpers of the pack tools: whole-file reading, writing and splitting into lines, and a guard that sends the
// system's console lines to standard error while the tools print their own results.
#pragma once

#include <string>
#include <vector>

// Reads a pack source (or a file the tools made) whole, as the system reads its pack files:
// only a regular file, refused at once otherwise (a FIFO is never waited on, a device never
// read), and at most LANG_FILE_LIMIT bytes (64 MiB), judged by its size and again by the bytes
// that arrive; memory follows what is read. False with the reason in *why when given (the
// system's words, "Not a regular file" or "File too large (more than 64 MiB)").
bool pack_read_file(const std::string& path, std::string* out, std::string* why = nullptr);
// The same for a source a pack may leave out: true with *present false when nothing is at
// path; a FIFO, a directory or an unreadable file there is refused as by pack_read_file.
bool pack_read_optional_file(const std::string& path, std::string* out, bool* present,
                             std::string* why);
// "cannot read PATH: REASON", how the tools report a file pack_read_file refused.
std::string pack_cannot_read(const std::string& path, const std::string& why);
// The lines of text without their '\n'; a last line without one counts too.
std::vector<std::string> pack_lines(const std::string& text);
// The lines of a pack source file (pack.cfg, transcripts.txt, recordings.txt) into *lines:
// pack_lines, each without a CR before its '\n'. False with *error ("FILE:LINE: ...") at the
// first line longer than LANG_LINE_LIMIT bytes, the engine's bound on a language line, which no
// source line needs (a transcript that long would be minutes of speech). Without a list the
// lines are only checked.
bool pack_source_lines_within(const char* file, const std::string& text,
                              std::vector<std::string>* lines, std::string* error);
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

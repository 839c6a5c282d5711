// Helpers for process-level tests: temporary directories, files, and running a program with
// an argument vector while capturing its output.
#pragma once

#include <string>
#include <vector>

struct ProcResult {
  int status = -1;     // exit status, or 128 + signal
  std::string out;     // standard output
  std::string err;     // standard error
};

// Runs argv[0] with the arguments (no shell). env entries "K=V" are added to the environment.
ProcResult run_process(const std::vector<std::string>& argv,
                       const std::vector<std::string>& env = {}, const std::string& cwd = "");

// A fresh directory removed (with its contents) when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

void write_text_file(const std::string& path, const std::string& text);
std::string read_text_file(const std::string& path);
bool file_exists(const std::string& path);
void make_dirs(const std::string& path);
// Names in a directory (without "." and "..").
std::vector<std::string> list_dir(const std::string& path);

// Path of the built quorva-tts (and quorva-langpack) programs.
std::string quorva_tts_path();
std::string quorva_langpack_path();
// The source tree (for fixtures).
std::string quorva_source_dir();

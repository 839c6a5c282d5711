// Helpers for process-level tests: temporary directories, files, and running a program with
// an argument vector while capturing its output.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct ProcResult {
  int status = -1;     // exit status, or 128 + signal
  std::string out;     // standard output (a Windows program's CR LF line ends read as LF)
  std::string err;     // standard error (the same)
  bool crlf = false;   // every line feed of the raw standard output came as CR LF
};

// Runs argv[0] with the arguments (no shell). env entries "K=V" are added to the environment.
// A Windows program (see target_command) runs under Wine.
ProcResult run_process(const std::vector<std::string>& argv,
                       const std::vector<std::string>& env = {}, const std::string& cwd = "");

// Starts argv (through target_command; a program named without a "/" is looked up on PATH) in
// TZ=UTC with its standard output discarded, and returns the child's id without waiting. Everything the child uses is made before the fork,
// so a test with threads running may call it.
pid_t start_process(const std::vector<std::string>& argv);
// The exit status of a child start_process started (128 + signal), or -1.
int wait_process(pid_t pid);

// Makes this process the reaper of what its children leave running when they end (a run's
// detached purge), so that a test can wait for those too. Not for a Windows target, which
// leaves nothing of its own (and Wine leaves its server).
void adopt_left_processes();
// Whether this process has a child still running, an adopted one included, and none ended that
// was not waited for.
bool left_process_running();
// Waits until every child of this process, the adopted ones included, has ended.
void wait_left_processes();

// ---- The target: the programs under test run natively, or, when QUORVA_WINE_TTS names the
// Windows quorva-tts.exe (tests/wine/run sets it up), as Windows programs under Wine, with the
// Wine prefix WINEPREFIX. Tests write the paths and text files they hand to the programs, and
// read back the text files the programs write, through these functions, so the same tests
// hold for both.
bool target_windows();
// A path of this machine as the program under test names it: on Windows the C: drive for
// paths inside the Wine prefix's drive_c, Z: (the whole file system) for the others, and "\"
// as the separator. Relative paths keep their form, with "\" separators.
std::string target_path(const std::string& host_path);
// A text as the target stores a text file: on Windows each line feed as CR LF.
std::string target_text(const std::string& text);
// The reverse: a text file (or console output) of the target with its CR LF read as LF.
std::string host_text(const std::string& text);
// The command that runs argv on this machine: a Windows program (a path ending in ".exe") is
// handed to Wine, and its arguments that are absolute paths of this machine go in their
// Windows form.
std::vector<std::string> target_command(const std::vector<std::string>& argv);

// A fresh directory removed (with its contents) when the object goes away.
class TempDir {
 public:
  // Below QUORVA_TEST_TMPDIR, TMPDIR or /tmp (the first one set), or below base when given.
  explicit TempDir(const std::string& base = "");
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
// Sets a file's access and modification times to seconds_ago seconds before now; false when
// that fails.
bool set_file_age(const std::string& path, int64_t seconds_ago);
void make_dirs(const std::string& path);
// Names in a directory (without "." and "..").
std::vector<std::string> list_dir(const std::string& path);

// Path of the quorva-tts (and quorva-langpack) programs under test, as target_path gives it.
std::string quorva_tts_path();
std::string quorva_langpack_path();
// The programs of this machine's own build (the same as above unless the target is Windows).
std::string quorva_host_tts_path();
std::string quorva_host_langpack_path();
// The source tree (for fixtures).
std::string quorva_source_dir();

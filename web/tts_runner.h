// Starting quorva-tts for one request: an argument vector handed straight to the kernel (no
// shell ever sees a value), a small clean environment, a time limit that holds even when the
// caller is killed; its console output is kept, and its status channel read for the answer.
#pragma once

#include <string>
#include <vector>

namespace web {

// The eight arguments of a run, in their order on the command line.
struct TtsArguments {
  std::string config_dir;
  std::string language_id;
  std::string message;
  std::string mode;
  std::string lsn;
  std::string page_name;
  std::string page_type;
  std::string url_prefix;
};

struct RunResult {
  int status = -1;      // exit status (0 to 255), or -1 (see run_tts)
  std::string console;  // what the run printed, at most WEB_CONSOLE_MAX bytes
  // The machine lines of the run's status channel (config/status_channel.h), at most
  // WEB_STATUSES_MAX bytes.
  std::string statuses;
};

// Runs the process and collects its console. The status is -1 when it could not be started,
// was stopped for taking longer than the time limit, or ended by a signal. The run inherits
// hold_fd (when not -1: the descriptor of the run slot's lock, which it then holds as long as
// it lives) and is killed if the caller dies first.
RunResult run_tts(const std::string& program, const TtsArguments& args, int timeout_seconds,
                  int hold_fd = -1);

// The environment a run gets: PATH and a few variables of the server's own (time zone,
// sanitizer options) when set; nothing the visitor's request put there.
std::vector<std::string> tts_environment();

}  // namespace web

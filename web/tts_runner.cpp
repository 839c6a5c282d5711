// posix_spawn of quorva-tts with the eight arguments; standard input and output go to
// /dev/null (the process echoes its arguments there, and the CGI's own standard output is the
// HTTP response), standard error stays with the server's error log.
#include "web/tts_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace web {
namespace {

constexpr const char* kKeptVariables[] = {"TZ", "LANG", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                                          "LSAN_OPTIONS"};
constexpr const char* kPath = "PATH=/usr/local/bin:/usr/bin:/bin";

// Waits for the child up to the deadline; SIGCHLD is blocked by the caller so that it can be
// waited for with sigtimedwait instead of polling.
int wait_with_deadline(pid_t pid, const sigset_t& chld, int timeout_seconds) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += timeout_seconds;
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (r < 0 && errno != EINTR) return -1;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long left_ns =
        (deadline.tv_sec - now.tv_sec) * 1000000000LL + (deadline.tv_nsec - now.tv_nsec);
    if (left_ns <= 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    timespec wait{static_cast<time_t>(left_ns / 1000000000LL),
                  static_cast<long>(left_ns % 1000000000LL)};
    sigtimedwait(&chld, nullptr, &wait);
  }
}

}  // namespace

std::vector<std::string> tts_environment() {
  std::vector<std::string> env = {kPath};
  for (const char* name : kKeptVariables) {
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  }
  return env;
}

int run_tts(const std::string& program, const TtsArguments& args, int timeout_seconds) {
  const std::string* values[] = {&program,        &args.config_dir, &args.language_id,
                                 &args.message,   &args.mode,       &args.lsn,
                                 &args.page_name, &args.page_type,  &args.url_prefix};
  std::vector<char*> argv;
  for (const std::string* v : values) argv.push_back(const_cast<char*>(v->c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env = tts_environment();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  sigset_t chld, old;
  sigemptyset(&chld);
  sigaddset(&chld, SIGCHLD);
  sigprocmask(SIG_BLOCK, &chld, &old);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  int result = rc == 0 ? wait_with_deadline(pid, chld, timeout_seconds) : -1;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return result;
}

}  // namespace web

// posix_spawn of quorva-tts with the eight arguments; standard input is /dev/null, standard
// output a pipe read here (the process's console: its log lines), standard error stays with
// the server's error log.
#include "web/tts_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>

#include "web/web_limits.h"

namespace web {
namespace {

constexpr const char* kKeptVariables[] = {"TZ", "LANG", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                                          "LSAN_OPTIONS"};
constexpr const char* kPath = "PATH=/usr/local/bin:/usr/bin:/bin";

long long ms_left(const timespec& deadline) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (deadline.tv_sec - now.tv_sec) * 1000LL + (deadline.tv_nsec - now.tv_nsec) / 1000000LL;
}

// Reads the child's console until it closes it or the deadline passes (false then); what is
// beyond WEB_CONSOLE_MAX is read and dropped, so that the child never blocks on a full pipe.
bool read_console(int fd, const timespec& deadline, std::string* out) {
  char buf[4096];
  for (;;) {
    const long long left = ms_left(deadline);
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(left > 1000 ? 1000 : left));
    if (r < 0 && errno != EINTR) return false;
    if (r <= 0) continue;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    const size_t room = WEB_CONSOLE_MAX - std::min(WEB_CONSOLE_MAX, out->size());
    out->append(buf, std::min(room, static_cast<size_t>(n)));
  }
}

// Waits for the child up to the deadline, then kills it.
int wait_with_deadline(pid_t pid, const timespec& deadline) {
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0 && errno != EINTR) return -1;
    if (ms_left(deadline) <= 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    timespec pause{0, 5000000};
    nanosleep(&pause, nullptr);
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

RunResult run_tts(const std::string& program, const TtsArguments& args, int timeout_seconds) {
  RunResult result;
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

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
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

  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += timeout_seconds;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(out[1]);
  if (rc == 0) {
    read_console(out[0], deadline, &result.console);
    result.status = wait_with_deadline(pid, deadline);
  }
  close(out[0]);
  return result;
}

}  // namespace web

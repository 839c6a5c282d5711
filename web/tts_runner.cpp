// fork and exec of quorva-tts with the eight arguments; standard input is /dev/null, standard
// output a pipe read here (the process's console: its log lines), standard error stays with
// the server's error log. The run is killed when its caller dies, so no run outlives the
// deadline its caller keeps.
#include "web/tts_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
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

// Waits for the child up to the deadline, then kills it. The console's end comes a moment
// before the exit, so the wait sleeps on the child's process descriptor, which wakes it the
// moment the child has exited; a kernel without those descriptors is asked every 5 ms.
int wait_with_deadline(pid_t pid, const timespec& deadline) {
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  int result = -1;
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (r < 0 && errno != EINTR) break;
    const long long left = ms_left(deadline);
    if (left <= 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      poll(&p, 1, static_cast<int>(left > 1000 ? 1000 : left));
    } else {
      timespec pause{0, 5000000};
      nanosleep(&pause, nullptr);
    }
  }
  if (pidfd >= 0) close(pidfd);
  return result;
}

}  // namespace

std::vector<std::string> tts_environment() {
  std::vector<std::string> env = {kPath};
  for (const char* name : kKeptVariables) {
    if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
  }
  return env;
}

namespace {

// In the child, between fork and exec (async-signal-safe calls only): dies with its caller,
// keeps hold_fd across the exec, takes /dev/null and the pipe as standard input and output,
// default signal handling, then the program. On failure, errno goes to report.
[[noreturn]] void exec_child(pid_t caller, const char* program, char* const* argv,
                             char* const* envp, int out, int hold_fd, int report) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != caller) _exit(127);
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  bool ok = in >= 0 && dup2(in, STDIN_FILENO) >= 0 && dup2(out, STDOUT_FILENO) >= 0;
  if (ok && hold_fd >= 0) ok = fcntl(hold_fd, F_SETFD, 0) == 0;
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &dfl, nullptr);
  sigaction(SIGCHLD, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (ok) execve(program, argv, envp);
  const int e = errno;
  (void)!write(report, &e, sizeof e);
  _exit(127);
}

}  // namespace

RunResult run_tts(const std::string& program, const TtsArguments& args, int timeout_seconds,
                  int hold_fd) {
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

  int out[2], report[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += timeout_seconds;
  const pid_t caller = getpid();
  const pid_t pid = fork();
  if (pid == 0) exec_child(caller, program.c_str(), argv.data(), envp.data(), out[1], hold_fd,
                           report[1]);
  close(out[1]);
  close(report[1]);
  // The report pipe closes on a successful exec; an errno on it means the program never ran.
  int exec_errno = 0;
  ssize_t n = -1;
  if (pid > 0) {
    do n = read(report[0], &exec_errno, sizeof exec_errno);
    while (n < 0 && errno == EINTR);
  }
  close(report[0]);
  if (pid > 0 && n == 0) {
    read_console(out[0], deadline, &result.console);
    result.status = wait_with_deadline(pid, deadline);
  } else if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  return result;
}

}  // namespace web

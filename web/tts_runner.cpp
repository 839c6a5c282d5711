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
#include <string>

#include "config/status_channel.h"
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

// What the child writes on one of its pipes, kept up to a limit.
struct ChildOutput {
  int fd;
  size_t max;
  std::string* out;
};

// Reads the child's console and status pipes until it closes both or the deadline passes
// (false then); what is beyond a pipe's limit is read and dropped, so that the child never
// blocks on a full pipe.
bool read_outputs(ChildOutput (&outputs)[2], const timespec& deadline) {
  char buf[4096];
  for (;;) {
    pollfd p[2];
    nfds_t count = 0;
    ChildOutput* open[2];
    for (ChildOutput& o : outputs) {
      if (o.fd < 0) continue;
      open[count] = &o;
      p[count++] = pollfd{o.fd, POLLIN, 0};
    }
    if (count == 0) return true;
    const long long left = ms_left(deadline);
    if (left <= 0) return false;
    const int r = poll(p, count, static_cast<int>(left > 1000 ? 1000 : left));
    if (r < 0 && errno != EINTR) return false;
    if (r <= 0) continue;
    for (nfds_t i = 0; i < count; ++i) {
      if (p[i].revents == 0) continue;
      ChildOutput& o = *open[i];
      const ssize_t n = read(o.fd, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n < 0) return false;
      if (n == 0) {
        o.fd = -1;
        continue;
      }
      const size_t room = o.max - std::min(o.max, o.out->size());
      o.out->append(buf, std::min(room, static_cast<size_t>(n)));
    }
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

void close_pair(int (&fds)[2]) {
  close(fds[0]);
  close(fds[1]);
}

// The pipe of the run's status channel. Its write end is handed on by number, which the run
// refuses for a standard descriptor: a caller started without one of them gets it moved up.
bool status_pipe(int (&fds)[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  if (fds[1] > STDERR_FILENO) return true;
  const int moved = fcntl(fds[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fds[1]);
  fds[1] = moved;
  if (moved >= 0) return true;
  close(fds[0]);
  return false;
}

// In the child, between fork and exec (async-signal-safe calls only): dies with its caller,
// keeps the status pipe and hold_fd across the exec, takes /dev/null and the console pipe as
// standard input and output, default signal handling, then the program. On failure, errno
// goes to report.
[[noreturn]] void exec_child(pid_t caller, const char* program, char* const* argv,
                             char* const* envp, int out, int statuses, int hold_fd, int report) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != caller) _exit(127);
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  bool ok = in >= 0 && dup2(in, STDIN_FILENO) >= 0 && dup2(out, STDOUT_FILENO) >= 0;
  if (ok) ok = fcntl(statuses, F_SETFD, 0) == 0;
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
  int out[2], report[2], statuses[2];
  if (!status_pipe(statuses)) return result;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close_pair(statuses);
    return result;
  }
  if (pipe2(report, O_CLOEXEC) != 0) {
    close_pair(out);
    close_pair(statuses);
    return result;
  }
  std::vector<std::string> env = tts_environment();
  env.push_back(std::string(STATUS_FD_VARIABLE) + "=" + std::to_string(statuses[1]));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += timeout_seconds;
  const pid_t caller = getpid();
  const pid_t pid = fork();
  if (pid == 0) exec_child(caller, program.c_str(), argv.data(), envp.data(), out[1],
                           statuses[1], hold_fd, report[1]);
  close(out[1]);
  close(statuses[1]);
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
    ChildOutput outputs[2] = {{out[0], WEB_CONSOLE_MAX, &result.console},
                              {statuses[0], WEB_STATUSES_MAX, &result.statuses}};
    read_outputs(outputs, deadline);
    result.status = wait_with_deadline(pid, deadline);
  } else if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  close(statuses[0]);
  return result;
}

}  // namespace web

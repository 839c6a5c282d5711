// The forked worker pool of the pack builder.
#include "pack_build/pack_workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Each job runs in a forked child that sends its result through a pipe of its own, while the
// parent polls the read ends and gathers the bytes. End of file on a pipe marks the job's end: the
// parent then reaps the child, judges its exit status and hands the result to done. A freed place
// is filled on the next round. If a child cannot be started, no more are tried, but those running
// are still finished.
bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

struct Child {
  pid_t pid = -1;
  int fd = -1;
  size_t job = 0;
  std::string received;
};

// The child's end: one status byte, then the bytes; the exit status says whether all was sent.
[[noreturn]] void run_child(const std::function<WorkerResult(size_t)>& work, size_t job, int fd) {
  const WorkerResult r = work(job);
  const char status = r.ok ? 'O' : 'E';
  const bool sent = write_all(fd, &status, 1) && write_all(fd, r.bytes.data(), r.bytes.size());
  // _exit leaves out the exit handlers and stdio buffers copied from the parent.
  _exit(sent ? 0 : 1);
}

WorkerResult finish(Child* c) {
  int status = 0;
  while (waitpid(c->pid, &status, 0) < 0 && errno == EINTR) {
  }
  WorkerResult r;
  // A signal, a failed send or a missing status byte all count as a dead worker, and whatever
  // partial bytes came are dropped.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || c->received.empty()) {
    r.bytes = "the worker process failed";
    return r;
  }
  r.ok = c->received[0] == 'O';
  r.bytes = c->received.substr(1);
  return r;
}

}  // namespace

int pack_default_parallelism() {
  const unsigned n = std::thread::hardware_concurrency();
  // hardware_concurrency gives 0 when the number is unknown.
  return n == 0 ? 1 : static_cast<int>(n > 16 ? 16 : n);
}

bool pack_run_workers(size_t count, int parallel, const std::function<WorkerResult(size_t)>& work,
                      const std::function<void(size_t, const WorkerResult&)>& done) {
  if (parallel < 1) parallel = 1;
  std::vector<Child> running;
  size_t next = 0;
  bool started_all = true;
  char buf[65536];
  while (next < count || !running.empty()) {
    while (started_all && next < count && static_cast<int>(running.size()) < parallel) {
      int fds[2];
      if (pipe(fds) != 0) {
        started_all = false;
        break;
      }
      // Output still buffered at the fork would be copied into the child and could be printed
      // twice.
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        started_all = false;
        break;
      }
      if (pid == 0) {
        close(fds[0]);
        for (const Child& c : running) close(c.fd);
        run_child(work, next, fds[1]);
      }
      // While the parent held this write end, the pipe would never reach end of file and the job
      // would never finish.
      close(fds[1]);
      running.push_back(Child{pid, fds[0], next, {}});
      ++next;
    }
    if (running.empty()) break;
    std::vector<pollfd> polls;
    for (const Child& c : running) polls.push_back(pollfd{c.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Going from the back, an erase moves only entries already handled, so polls[i] still belongs
    // to running[i].
    for (size_t i = running.size(); i-- > 0;) {
      if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t r = ::read(running[i].fd, buf, sizeof buf);
      if (r < 0 && errno == EINTR) continue;
      if (r > 0) {
        running[i].received.append(buf, static_cast<size_t>(r));
        continue;
      }
      close(running[i].fd);
      Child c = std::move(running[i]);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      // The child is waited for only after its pipe has been drained; a child blocked on a full
      // pipe could not exit.
      done(c.job, finish(&c));
    }
  }
  return started_all;
}

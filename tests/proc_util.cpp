/*
 * Runs programs for process-level tests, natively or through Wine, and prepares and reads back the
 * files they use. The environment selects the target, and the path and text conversions follow
 * that choice, while command wrapping and the conversion of captured output go by the program's
 * own name. A command passes through target_command before the fork; then either run_process
 * captures its output and waits, or start_process returns a child id for wait_process to collect.
 * Collecting left processes discards their exit statuses, so the statuses a test needs must be
 * collected first.
 */
#include "tests/proc_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

// A variable set to the empty string counts as unset and gives the fallback.
std::string env_or(const char* name, const char* fallback) {
  const char* v = getenv(name);
  return v && *v ? v : fallback;
}

bool is_windows_program(const std::string& path) {
  return path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".exe") == 0;
}

// CR LF as LF; crlf tells whether every LF came with its CR.
std::string from_target_text(const std::string& text, bool* crlf) {
  std::string out;
  out.reserve(text.size());
  bool all = true;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays. "a\r\nb\n" becomes "a\nb\n",
    // with crlf false because the second LF follows 'b'.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) all = false;
    out.push_back(text[i]);
  }
  // Text without a line feed reports false, so empty output never counts as CR LF.
  if (crlf) *crlf = all && out.find('\n') != std::string::npos;
  return out;
}

}  // namespace

bool target_windows() { return !env_or("QUORVA_WINE_TTS", "").empty(); }

std::string target_path(const std::string& host_path) {
  if (!target_windows()) return host_path;
  const std::string drive_c = env_or("WINEPREFIX", "/nonexistent") + "/drive_c";
  std::string out;
  // The character after the prefix must be a slash or the end. With WINEPREFIX=/w, "/w/drive_c/t"
  // becomes "C:\t", but "/w/drive_cx" becomes "Z:\w\drive_cx".
  if (host_path.compare(0, drive_c.size(), drive_c) == 0 &&
      (host_path.size() == drive_c.size() || host_path[drive_c.size()] == '/')) {
    out = "C:" + host_path.substr(drive_c.size());
    // A bare "C:" would mean the current directory of that drive, not its root.
    if (out == "C:") out += '/';
  } else if (!host_path.empty() && host_path[0] == '/') {
    out = "Z:" + host_path;
  } else {
    out = host_path;
  }
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

std::string target_text(const std::string& text) {
  if (!target_windows()) return text;
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

std::string host_text(const std::string& text) {
  return target_windows() ? from_target_text(text, nullptr) : text;
}

std::vector<std::string> target_command(const std::vector<std::string>& argv) {
  if (argv.empty() || !is_windows_program(argv[0])) return argv;
  std::vector<std::string> cmd = {env_or("QUORVA_WINE", "/usr/bin/wine")};
  for (size_t i = 0; i < argv.size(); ++i) {
    // The program's own path is left as given. Arguments already in drive-letter form don't begin
    // with "/", so they are not converted twice.
    const bool host_path = i > 0 && !argv[i].empty() && argv[i][0] == '/';
    cmd.push_back(host_path ? target_path(argv[i]) : argv[i]);
  }
  return cmd;
}

ProcResult run_process(const std::vector<std::string>& program_argv,
                       const std::vector<std::string>& env, const std::string& cwd) {
  const std::vector<std::string> argv = target_command(program_argv);
  ProcResult res;
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return res;
  pid_t pid = fork();
  if (pid < 0) return res;
  if (pid == 0) {
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // Once duplicated onto 1 and 2, the original descriptors are closed so that the program
    // doesn't inherit extra pipe ends.
    close(out_pipe[0]);
    close(err_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    // Changing directory before execv makes a relative program path resolve against cwd. Status
    // 126 marks a failed chdir, 127 a failed execv.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    // putenv keeps the pointer it is given, so each entry gets its own copy, which lasts until
    // execv replaces the process.
    for (const std::string& e : env) putenv(strdup(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  // The parent must drop its write ends, or the reads below would never see end of file and the
  // loop would not finish.
  close(out_pipe[1]);
  close(err_pipe[1]);
  // Both pipes are polled together: draining one first could deadlock with a child blocked on the
  // other, full pipe.
  struct pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_count = 2;
  char buf[65536];
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A hang-up can arrive without POLLIN; it still has to lead to a read, whose zero result
      // closes the pipe.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        // poll skips negative descriptors, so the finished pipe no longer wakes the loop.
        fds[i].fd = -1;
        --open_count;
      } else {
        (i == 0 ? res.out : res.err).append(buf, static_cast<size_t>(n));
      }
    }
  }
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  // A child killed by signal 9 gives 137.
  if (WIFEXITED(st)) res.status = WEXITSTATUS(st);
  else if (WIFSIGNALED(st)) res.status = 128 + WTERMSIG(st);
  // The program's name decides here, not target_windows(): a native tool run during a Wine session
  // keeps its raw bytes, and crlf stays false.
  if (!program_argv.empty() && is_windows_program(program_argv[0])) {
    res.out = from_target_text(res.out, &res.crlf);
    res.err = from_target_text(res.err, nullptr);
  }
  return res;
}

pid_t start_process(const std::vector<std::string>& program_argv) {
  const std::vector<std::string> cmd = target_command(program_argv);
  std::vector<char*> argv;
  for (const std::string& a : cmd) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // This process's environment (Wine's variables when the program is a Windows one) in UTC.
  std::string tz = "TZ=UTC";
  // The inherited TZ is left out below so that this entry is the only one. The array borrows its
  // strings from tz and environ, which must outlive the fork.
  std::vector<char*> env = {tz.data()};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "TZ=", 3) != 0) env.push_back(*e);
  }
  env.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    execvpe(argv[0], argv.data(), env.data());
    _exit(127);
  }
  return pid;
}

int wait_process(pid_t pid) {
  int st = 0;
  while (waitpid(pid, &st, 0) < 0) {
    // Any failure but an interruption, such as a child already collected, gives -1.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

// Call this before the children end; orphans are handed over at their parent's exit, and earlier
// ones go to another reaper.
void adopt_left_processes() {
  // A Windows run leaves nothing (it purges inline), while Wine leaves its server running.
  if (!target_windows()) prctl(PR_SET_CHILD_SUBREAPER, 1);
}

bool left_process_running() {
  // With WNOHANG, success and a zero si_pid means children exist but none has ended, hence the
  // zeroed info. WNOWAIT leaves an ended child for a later wait. Having no children is an error
  // and gives false.
  siginfo_t info{};
  return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

void wait_left_processes() {
  int st = 0;
  // The loop ends when waitpid fails with no children left.
  while (waitpid(-1, &st, 0) > 0 || errno == EINTR) {
  }
}

static void remove_tree(const std::string& path) {
  DIR* d = opendir(path.c_str());
  if (d) {
    while (struct dirent* e = readdir(d)) {
      if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
      std::string child = path + "/" + e->d_name;
      struct stat st;
      // lstat keeps a symbolic link to a directory from being followed: the link is unlinked and
      // its target left alone.
      if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        // A directory whose permissions a test took away must be opened up before its entries can
        // be listed and removed.
        chmod(child.c_str(), 0755);
        remove_tree(child);
      } else {
        unlink(child.c_str());
      }
    }
    closedir(d);
  }
  rmdir(path.c_str());
}

TempDir::TempDir(const std::string& base) {
  // QUORVA_TEST_TMPDIR places the tests' directories without moving other programs' (Wine
  // keeps its server's socket below TMPDIR).
  const std::string root =
      !base.empty() ? base : env_or("QUORVA_TEST_TMPDIR", env_or("TMPDIR", "/tmp").c_str());
  std::string tmpl = root + "/quorva-test-XXXXXX";
  // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  // remove_tree restores permissions only on subdirectories, so the top one is done here.
  chmod(path_.c_str(), 0755);
  remove_tree(path_);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

void write_text_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path);
  f.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// A file that cannot be opened reads as an empty string.
std::string read_text_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// stat follows links, so a dangling link counts as absent, while a directory counts as existing.
bool file_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool set_file_age(const std::string& path, int64_t seconds_ago) {
  const time_t t = time(nullptr) - static_cast<time_t>(seconds_ago);
  const struct timespec ts[2] = {{t, 0}, {t, 0}};
  return utimensat(AT_FDCWD, path.c_str(), ts, 0) == 0;
}

void make_dirs(const std::string& path) {
  std::string cur;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      // Each prefix is created in turn: "/a/b" makes "/a", then "/a/b". Results are ignored, since
      // existing directories fail harmlessly; other failures are not reported either.
      if (!cur.empty()) mkdir(cur.c_str(), 0755);
    }
    if (i < path.size()) cur.push_back(path[i]);
  }
}

// A directory that cannot be opened gives an empty list; names come in readdir's order, unsorted.
std::vector<std::string> list_dir(const std::string& path) {
  std::vector<std::string> names;
  DIR* d = opendir(path.c_str());
  if (!d) return names;
  while (struct dirent* e = readdir(d)) {
    if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
    names.push_back(e->d_name);
  }
  closedir(d);
  return names;
}

std::string quorva_tts_path() {
  return target_windows() ? target_path(env_or("QUORVA_WINE_TTS", "")) : QUORVA_TTS_PATH;
}
std::string quorva_langpack_path() {
  const std::string exe = env_or("QUORVA_WINE_LANGPACK", "");
  // Without its own variable, the langpack program falls back to the host build even for a Windows
  // target.
  return target_windows() && !exe.empty() ? target_path(exe) : QUORVA_LANGPACK_PATH;
}
std::string quorva_host_tts_path() { return QUORVA_TTS_PATH; }
std::string quorva_host_langpack_path() { return QUORVA_LANGPACK_PATH; }
std::string quorva_source_dir() { return QUORVA_SOURCE_DIR; }

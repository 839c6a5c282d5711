// What one log line costs a run: alone, and while another process holds the log's lock (an
// account that can open the day's log and keeps it locked). The second is the bound of the
// appenders' wait for their turn, PLAT_APPEND_TURN_WAIT_MS, after which the line is written
// without it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/log.h"
#include "config/log.h"

namespace {

// A log directory of its own, removed at exit; the day's log is opened in it.
struct LogDir {
  LogDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "log_turn_bench_XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    path = templ;
  }
  ~LogDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

void log_lines(benchmark::State& state, bool held) {
  LogDir dir;
  Log log;
  log.level = TTS_LL_INFO;
  // The console lines would only measure the terminal.
  const int saved = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  tts_open_log(log, dir.path + "/");
  int holder = -1;
  if (held) {
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
      holder = ::open(e.path().c_str(), O_RDONLY);
    }
    if (holder < 0 || ::flock(holder, LOCK_EX) != 0) std::abort();
  }
  for (auto _ : state) {
    tts_log(log, TTS_LL_INFO, "%s", "id = 1, message = 'MENSAJES 2|1|3', mode = 0");
  }
  tts_close_log(log);
  if (holder >= 0) ::close(holder);
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
  ::close(null);
}

void BM_LogLine(benchmark::State& state) { log_lines(state, false); }
void BM_LogLineWhileAnotherHoldsTheLock(benchmark::State& state) { log_lines(state, true); }

BENCHMARK(BM_LogLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogLineWhileAnotherHoldsTheLock)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

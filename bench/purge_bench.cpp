// The cost of the purge that ends every run, over directories of young files (nothing to
// delete, so nothing is printed): what a run pays when the sound and page directories are
// busy. "per_entry" is the time per directory entry. Two baselines run over the same
// directories: readdir with one fstatat per matching name, and the listing alone.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "driver/housekeeping.h"
#include "platform/platform.h"

namespace {

// Directories of n young "*.wav" files named like the run's sounds, made once per size and
// removed at exit.
class BenchDirs {
 public:
  ~BenchDirs() {
    for (const auto& [n, dir] : dirs_) {
      ::nftw(
          dir.c_str(),
          [](const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); },
          16, FTW_DEPTH | FTW_PHYS);
    }
  }
  const std::string& get(int n) {
    auto it = dirs_.find(n);
    if (it != dirs_.end()) return it->second;
    std::string templ = (std::filesystem::temp_directory_path() / "purge_bench_XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    std::string dir = templ + "/";
    for (int i = 0; i < n; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "sound%08d.wav", i);
      int fd = ::open((dir + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) std::abort();
      ::close(fd);
    }
    return dirs_.emplace(n, dir).first->second;
  }

 private:
  std::map<int, std::string> dirs_;
};

BenchDirs& dirs() {
  static BenchDirs d;
  return d;
}

void set_counters(benchmark::State& state, int n) {
  // n entries plus "." and "..".
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(n + 2), benchmark::Counter::kIsIterationInvariantRate |
                                      benchmark::Counter::kInvert);
}

void BM_Purge(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& dir = dirs().get(n);
  Log log;
  for (auto _ : state) {
    int deleted = tts_purge_old_files(log, dir, 5, "*.wav");
    if (deleted != 0) state.SkipWithError("young files were deleted");
    benchmark::DoNotOptimize(deleted);
  }
  set_counters(state, n);
}

// What the purge would cost with the plain C library listing: readdir, the wildcard match,
// and one fstatat per matching name.
void BM_ReaddirFstatat(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& dir = dirs().get(n);
  for (auto _ : state) {
    DIR* d = ::opendir(dir.c_str());
    int old = 0;
    const int64_t now = plat_now();
    while (struct dirent* e = ::readdir(d)) {
      if (!plat_wildcard_match("*.wav", e->d_name)) continue;
      struct stat st;
      if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (now - st.st_mtime > 300) ++old;
    }
    ::closedir(d);
    benchmark::DoNotOptimize(old);
  }
  set_counters(state, n);
}

// The listing without times: the floor below which no purge can go.
void BM_NamesOnly(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& dir = dirs().get(n);
  for (auto _ : state) {
    DIR* d = ::opendir(dir.c_str());
    int count = 0;
    while (struct dirent* e = ::readdir(d)) count += plat_wildcard_match("*.wav", e->d_name);
    ::closedir(d);
    benchmark::DoNotOptimize(count);
  }
  set_counters(state, n);
}

BENCHMARK(BM_Purge)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaddirFstatat)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NamesOnly)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

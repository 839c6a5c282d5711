// Fixtures of the pack tool tests: a temporary directory and a pack tree in it, file writing,
// a test WAV, the source tree, and running a subcommand with its standard output captured.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class PackTempDir {
 public:
  PackTempDir() {
    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "quorva-pack-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~PackTempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  PackTempDir(const PackTempDir&) = delete;
  PackTempDir& operator=(const PackTempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A test with a temporary directory holding a pack's sources (src), recordings (rec) and
// built pack (out); the tests write what they need below them.
class PackTreeTest : public testing::Test {
 protected:
  PackTempDir tmp_;
  const std::string src_ = tmp_.file("src");
  const std::string rec_ = tmp_.file("rec");
  const std::string out_ = tmp_.file("out");
};

inline void pack_test_write(const std::string& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string pack_test_read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// How many entries a directory holds.
inline size_t pack_test_count_entries(const std::string& dir) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++count;
  return count;
}

// A stereo 16-bit WAV at `rate`: `ms` of a 440 Hz tone at `amplitude` between half-second
// silences.
inline void pack_test_write_tone(const std::string& path, int rate, int ms, double amplitude) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  std::vector<float> frames;
  const int pad = rate / 2;
  const int tone = rate * ms / 1000;
  for (int i = 0; i < pad + tone + pad; ++i) {
    const bool on = i >= pad && i < pad + tone;
    const float x = on ? static_cast<float>(amplitude * std::sin(2 * M_PI * 440.0 * i / rate)) : 0.0f;
    frames.push_back(x);
    frames.push_back(x);
  }
  sf_writef_float(f, frames.data(), static_cast<sf_count_t>(frames.size() / 2));
  sf_close(f);
}

inline std::string pack_test_source_dir() {
  const char* dir = std::getenv("QUORVA_SOURCE_DIR");
  return dir ? dir : ".";
}

// Runs a subcommand in this process; returns its status, *out gets its standard output.
template <typename Fn>
int pack_test_run(Fn fn, std::vector<std::string> args, std::string* out) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  const int status = fn(static_cast<int>(args.size()), argv.data());
  std::fflush(stdout);
  *out = testing::internal::GetCapturedStdout();
  return status;
}

// The WAV writer: the header field by field, the file as written, and failures that leave
// nothing behind.
#include "audio/wav_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "audio/sample_buffer.h"
#include "audio/test_scratch.h"
#include "config/log.h"


namespace {

uint32_t u32_at(const std::string& s, size_t off) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[off + i]);
  return v;
}
uint32_t u16_at(const std::string& s, size_t off) {
  return static_cast<unsigned char>(s[off]) | (static_cast<unsigned char>(s[off + 1]) << 8);
}

class WavWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { log.copy = &log_; }
  // Fills the buffer with n bytes counting up from 0.
  void fill(int32_t n) {
    SampleBuffer& b = buf;
    for (int32_t i = 0; i < n; ++i) b.bytes[i] = static_cast<unsigned char>(i * 7);
    b.length = n;
  }
  ScratchDir dir_;
  std::string log_;
  Log log;
  SampleBuffer buf;
};

TEST(WavHeader, FieldByField) {
  const auto a = tts_wav_header(1001);
  const std::string h(a.begin(), a.end());
  ASSERT_EQ(h.size(), 58u);
  EXPECT_EQ(h.substr(0, 4), "RIFF");
  EXPECT_EQ(u32_at(h, 4), 1051u);
  EXPECT_EQ(h.substr(8, 4), "WAVE");
  EXPECT_EQ(h.substr(12, 4), "fmt ");
  EXPECT_EQ(u32_at(h, 16), 18u);
  EXPECT_EQ(u16_at(h, 20), 7u);     // G.711 mu-law
  EXPECT_EQ(u16_at(h, 22), 1u);     // channels
  EXPECT_EQ(u32_at(h, 24), 8000u);  // samples per second
  EXPECT_EQ(u32_at(h, 28), 8000u);  // bytes per second
  EXPECT_EQ(u16_at(h, 32), 1u);     // block alignment
  EXPECT_EQ(u16_at(h, 34), 8u);     // bits per sample
  EXPECT_EQ(u16_at(h, 36), 0u);     // no extension
  EXPECT_EQ(h.substr(38, 4), "fact");
  EXPECT_EQ(u32_at(h, 42), 4u);
  EXPECT_EQ(u32_at(h, 46), 1001u);
  EXPECT_EQ(h.substr(50, 4), "data");
  EXPECT_EQ(u32_at(h, 54), 1001u);
  const unsigned char fmt_body[18] = {0x07, 0x00, 0x01, 0x00, 0x40, 0x1F, 0x00, 0x00, 0x40,
                                      0x1F, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::memcmp(a.data() + 20, fmt_body, sizeof fmt_body), 0);
  // Sizes are little-endian in every byte, not just the low one.
  const auto big = tts_wav_header(0x01020304);
  EXPECT_EQ(big[54], 0x04);
  EXPECT_EQ(big[55], 0x03);
  EXPECT_EQ(big[56], 0x02);
  EXPECT_EQ(big[57], 0x01);
}

TEST_F(WavWriterTest, WritesHeaderThenSamples) {
  fill(1001);
  const std::string path = dir_.file("sound12.wav");
  ASSERT_TRUE(tts_write_wav(buf, log, path));
  const std::string f = get_file(path);
  ASSERT_EQ(f.size(), 1059u);  // odd length: no pad byte
  EXPECT_EQ(u32_at(f, 4), 1051u);
  EXPECT_EQ(f.substr(58), std::string(reinterpret_cast<const char*>(buf.bytes), 1001));
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"sound12.wav"});  // no temporary left
  EXPECT_EQ(log_, "");
}

TEST_F(WavWriterTest, EmptyBufferIsTheHeaderAlone) {
  fill(0);
  const std::string path = dir_.file("sound.wav");
  ASSERT_TRUE(tts_write_wav(buf, log, path));
  const std::string f = get_file(path);
  ASSERT_EQ(f.size(), 58u);
  EXPECT_EQ(u32_at(f, 4), 50u);
  EXPECT_EQ(u32_at(f, 46), 0u);
  EXPECT_EQ(u32_at(f, 54), 0u);
}

TEST_F(WavWriterTest, ReplacesALongerFileCompletely) {
  const std::string path = dir_.file("sound.wav");
  put_file(path, std::string(5000, 'z'));
  fill(10);
  ASSERT_TRUE(tts_write_wav(buf, log, path));
  EXPECT_EQ(get_file(path).size(), 68u);
}

// The temporary name does not grow with the target's name: a name near the file system's
// limit for one name is still written.
TEST_F(WavWriterTest, LongFileName) {
  fill(10);
  const std::string name = std::string(251, 's') + ".wav";
  ASSERT_TRUE(tts_write_wav(buf, log, dir_.file(name)));
  EXPECT_EQ(dir_.names(), std::vector<std::string>{name});
}

TEST_F(WavWriterTest, UncreatableFileFails) {
  fill(10);
  put_file(dir_.file("plain"), "x");
  for (const std::string& path : {dir_.file("missing/sound.wav"), dir_.file("plain/sound.wav")}) {
    log_.clear();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(tts_write_wav(buf, log, path));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\nERROR!! UNABLE to OPEN File [" + path + "]\n"), std::string::npos) << out;
    EXPECT_NE(log_.find("[ERR ] ERROR !! <tts_write_wav> Unable to create sound file [" + path),
              std::string::npos)
        << log_;
  }
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"plain"});
}

// A write that runs out of room (here the file size limit) leaves neither the sound nor the
// temporary behind, and does not disturb an older sound of the same name.
TEST_F(WavWriterTest, ShortWriteLeavesNothing) {
  const std::string path = dir_.file("sound.wav");
  put_file(path, "old");
  fill(100000);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &lim);
    std::string text;
    log.copy = &text;
    bool ok = tts_write_wav(buf, log, path);
    _exit(ok ? 1 : (text.find("Unable to write sound file") != std::string::npos ? 0 : 2));
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0);
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"sound.wav"});
  EXPECT_EQ(get_file(path), "old");
}

}  // namespace

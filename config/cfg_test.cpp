/*
 * Runs tts_get_cfg_param against real files in a temporary directory and checks the values
 * returned and the error lines logged. The fixture points a fresh RunContext at that directory and
 * gathers the log in log_. The first lookup that opens the file fills run_.cfg, so a test that
 * changes the file or the directory after that calls tts_release_cfg to have it read again.
 */
#include "config/cfg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "config/log.h"
#include "config/run_context.h"

namespace fs = std::filesystem;

namespace {

class CfgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together make the directory's name, so test processes running side
    // by side do not overwrite each other's file.
    dir_ = fs::temp_directory_path() / ("cfg_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    run_.settings.config_dir = dir_.string();
    // The log's default threshold is 0, so just error lines reach log_.
    run_.log.copy = &log_;
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& text) {
    // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
    // statement, so the file is complete before the next lookup.
    std::ofstream(dir_ / CFG_FILE_NAME, std::ios::binary) << text;
  }
  fs::path dir_;
  std::string log_;
  RunContext run_;
};

TEST_F(CfgTest, LineGrammar) {
  write("id=5\n"
        "code =es-mx\n"
        "lpdat= D:\\lp \t\r\n"
        "wwwroot=\n"
        "hold=10\n"
        "hold=99\n"
        "ID=7\n"
        "no equals sign here\n"
        "url=http://h/a=b\n"
        "last=x");
  struct Case {
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"id", "5"},
      {"code", std::nullopt},        // the key is "code " with its space
      {"code ", "es-mx"},
      {"lpdat", " D:\\lp"},          // leading white space stays, trailing goes
      {"wwwroot", ""},               // present and empty
      {"hold", "10"},                // the first line wins
      {"ID", "7"},
      {"Id", std::nullopt},          // keys are case-sensitive
      {"url", "http://h/a=b"},       // later "=" belong to the value
      {"url=http://h/a", std::nullopt},  // a line's key ends at its first "="
      {"no equals sign here", std::nullopt},
      {"last", "x"},                 // no final line feed
      {"missing", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tts_get_cfg_param(run_, c.key), c.value) << c.key;
  }
  EXPECT_EQ(log_, "");
}

TEST_F(CfgTest, MissingFileLogsAtEveryLookup) {
  EXPECT_EQ(tts_get_cfg_param(run_, "id"), std::nullopt);
  EXPECT_EQ(tts_get_cfg_param(run_, "id"), std::nullopt);
  size_t count = 0;
  // A failed lookup logs this line and a reason line. It leaves loaded false, so the second lookup
  // tries the file again and logs again.
  for (size_t p = log_.find("Can't open file: tts_quorva.cfg\n"); p != std::string::npos;
       p = log_.find("Can't open file: tts_quorva.cfg\n", p + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 2u);
  // The file appearing later is read by the next lookup.
  write("id=3\n");
  EXPECT_EQ(tts_get_cfg_param(run_, "id"), "3");
}

TEST_F(CfgTest, NullKey) {
  EXPECT_EQ(tts_get_cfg_param(run_, nullptr), std::nullopt);
  EXPECT_NE(log_.find("tts_get_cfg_param: key = NULL\n"), std::string::npos);
}

TEST_F(CfgTest, HundredLinesHeldAndNoMore) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "k" + std::to_string(i) + "=v\n";
  write(text);
  EXPECT_EQ(tts_get_cfg_param(run_, "k99"), "v");
  EXPECT_EQ(log_, "");
  tts_release_cfg(run_.cfg);
  // k0 to k99 fill the 100 slots, so k100 is the 101st piece: loading logs the error and stops
  // there, keeping the earlier lines.
  write(text + "k100=v\n");
  EXPECT_EQ(tts_get_cfg_param(run_, "k100"), std::nullopt);
  EXPECT_EQ(tts_get_cfg_param(run_, "k99"), "v");
  EXPECT_NE(log_.find("File: tts_quorva.cfg too long ...\n"), std::string::npos);
}

TEST_F(CfgTest, LongLineTakesSeveralSlots) {
  // 1023 characters fill the first slot; the rest of the line is an entry of its own.
  std::string first = "a=" + std::string(1021, 'x');
  write(first + "b=tail\nc=1\n");
  EXPECT_EQ(tts_get_cfg_param(run_, "a"), std::string(1021, 'x'));
  EXPECT_EQ(tts_get_cfg_param(run_, "b"), "tail");
  EXPECT_EQ(tts_get_cfg_param(run_, "c"), "1");
}

TEST_F(CfgTest, ConfigDirSeparator) {
  write("id=1\n");
  run_.settings.config_dir = dir_.string() + "/";
  EXPECT_EQ(tts_get_cfg_param(run_, "id"), "1");
  // The lookup completes config_dir in place, so the setting itself shows whether a separator was
  // added.
  EXPECT_EQ(run_.settings.config_dir, dir_.string() + "/");
  tts_release_cfg(run_.cfg);
  run_.settings.config_dir = dir_.string();
  EXPECT_EQ(tts_get_cfg_param(run_, "id"), "1");
  EXPECT_EQ(run_.settings.config_dir, dir_.string() + "/");
  // Windows-style separators are accepted: a final backslash gets nothing more.
  tts_release_cfg(run_.cfg);
  run_.settings.config_dir = dir_.string() + "\\";
  EXPECT_EQ(tts_get_cfg_param(run_, "id"), "1");
}

TEST_F(CfgTest, EmptyConfigDirIsCurrentDirectory) {
  write("id=9\n");
  fs::path old = fs::current_path();
  // The working directory belongs to the whole process, so it is put back before TearDown removes
  // this one. EXPECT, unlike ASSERT, lets the test reach that step after a failure.
  fs::current_path(dir_);
  run_.settings.config_dir = "";
  EXPECT_EQ(tts_get_cfg_param(run_, "id"), "9");
  EXPECT_EQ(run_.settings.config_dir, "./");
  fs::current_path(old);
}

}  // namespace

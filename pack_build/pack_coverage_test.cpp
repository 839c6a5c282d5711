// The recordings check counts in a prompt directory are the ones the loader finds.
#include "pack_build/pack_coverage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/prompt_loader.h"
#include "pack_build/pack_test_util.h"

namespace {

TEST(PackDirRecordings, AreWhatTheLoaderFinds) {
  PackTempDir tmp;
  const std::string dir = tmp.file("es-mx_1_bin");
  pack_test_write(dir + "/p_hola.raw", "x");
  pack_test_write(dir + "/" + *tts_dat_name("M1") + ".dat", "x");
  pack_test_write(dir + "/p\\x.raw", "x");  // a backslash is a separator to the loader
  pack_test_write(dir + "/.raw", "x");      // no name
  std::filesystem::create_directories(dir + "/d.raw");
  EXPECT_EQ(pack_dir_recordings(dir), (std::set<std::string>{"M1", "p_hola"}));
}

}  // namespace

// Runs that share their output directories with others they know nothing of: runs with equal
// process ids (separate PID namespaces, as in containers), runs reusing the names of old
// outputs while other runs purge them, and outputs that other names link to. Each run's page
// must name its own sound, nothing a run reported as written may be deleted by another, and
// an existing page is replaced, never written in place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/audio_tiny_pack.h"
#include "tests/proc_util.h"

namespace {

class SharedOutputsTest : public ::testing::Test {
 protected:
  SharedOutputsTest() {
    pack_.recording("p_hola", 0x11);
    pack_.write({"DEFAULT <VAR_SPELL|0> : p_hola.wav"});
  }
  // The arguments of run i: page "result<i>" (sound "sound<i>.wav"), HTML or VXML by turns.
  std::vector<std::string> args(int i) const {
    std::vector<std::string> a = pack_.args("HOLA", i % 2 ? "VXML" : "HTML");
    a[6] = "result" + std::to_string(i);
    return a;
  }
  std::string page(int i) const { return pack_.dir().file("pages/result" + std::to_string(i)); }
  std::string sound(int i) const {
    return pack_.dir().file("www/sounds/sound" + std::to_string(i) + ".wav");
  }
  TinyPack pack_;
};

// Every run has process id 1 in a namespace of its own; batches run at once over one site.
TEST_F(SharedOutputsTest, RunsWithEqualProcessIdsKeepTheirOwnPages) {
  if (geteuid() != 0 || std::system("unshare -p -f true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "PID namespaces are not available here";
  }
  constexpr int kBatches = 8, kAtOnce = 12;
  for (int b = 0; b < kBatches; ++b) {
    std::vector<std::pair<int, pid_t>> running;
    for (int k = 0; k < kAtOnce; ++k) {
      const int i = b * kAtOnce + k;
      std::vector<std::string> a = args(i);
      a.insert(a.begin(), {"unshare", "-p", "-f"});
      running.emplace_back(i, start_process(a));
    }
    for (auto [i, pid] : running) EXPECT_EQ(wait_process(pid), 1) << "run " << i;
  }
  for (int i = 0; i < kBatches * kAtOnce; ++i) {
    const std::string p = read_text_file(page(i));
    EXPECT_NE(p.find("/sounds/sound" + std::to_string(i) + ".wav"), std::string::npos)
        << "page " << i << ": " << p;
    EXPECT_TRUE(file_exists(sound(i))) << i;
  }
  for (const std::string& name : list_dir(pack_.dir().file("pages"))) {
    EXPECT_NE(name.rfind(".quorva", 0), 0u) << name;
  }
}

TEST_F(SharedOutputsTest, ExistingPageIsReplacedNotWrittenInPlace) {
  write_text_file(page(0), "old page\n");
  ASSERT_EQ(link(page(0).c_str(), pack_.dir().file("other-link").c_str()), 0);
  ASSERT_EQ(run_process(args(0), {"TZ=UTC"}).status, 1);
  EXPECT_EQ(read_text_file(pack_.dir().file("other-link")), "old page\n");
  EXPECT_NE(read_text_file(page(0)).find("Play Page"), std::string::npos);
}

// Names reused by every request (a fixed page name, one name per telephone channel) whose old
// files are long past their age: every run renames its new files onto old names while the
// others purge them (every run, or, with purge_interval, one that lists the directory without
// its lock and deletes under it in steps). No run may lose a file it reported.
class SharedOutputsPurgeTest : public SharedOutputsTest,
                               public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(PurgeInterval, SharedOutputsPurgeTest, ::testing::Values("0", "60"));

TEST_P(SharedOutputsPurgeTest, PurgeNeverDeletesWhatARunHasJustWritten) {
  pack_.keys()["purge_interval"] = GetParam();
  pack_.write({"DEFAULT <VAR_SPELL|0> : p_hola.wav"});
  constexpr int kRuns = 300;
  for (int i = 0; i < kRuns; ++i) {
    write_text_file(page(i), "old\n");
    write_text_file(sound(i), "old\n");
    set_file_age(page(i), 2 * 3600);
    set_file_age(sound(i), 2 * 3600);
  }
  // A purge a run left to a detached process is waited for too: it may still be deleting.
  adopt_left_processes();
  std::vector<pid_t> pids;
  for (int i = 0; i < kRuns; ++i) pids.push_back(start_process(args(i)));
  for (int i = 0; i < kRuns; ++i) EXPECT_EQ(wait_process(pids[i]), 1) << "run " << i;
  wait_left_processes();
  int lost = 0;
  for (int i = 0; i < kRuns; ++i) {
    lost += !file_exists(page(i));
    lost += !file_exists(sound(i));
  }
  // What the runs logged as errors, to tell a file that was deleted from one never written.
  std::string errors;
  for (const std::string& name : list_dir(pack_.dir().file("logs"))) {
    const std::string log = host_text(read_text_file(pack_.dir().file("logs/" + name)));
    for (size_t at = log.find("[ERR ]"); at != std::string::npos; at = log.find("[ERR ]", at + 1)) {
      errors += log.substr(at, log.find('\n', at) - at) + "\n";
    }
  }
  EXPECT_EQ(lost, 0) << "pages and sounds deleted after their runs wrote them\n" << errors;
}

}  // namespace

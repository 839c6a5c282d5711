// The worker pool: every job's result comes back to the parent, errors and dead workers
// included, and a job's effects stay in its own process.
#include "pack_build/pack_workers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>

namespace {

TEST(Workers, BringBackEveryResult) {
  int parent_state = 0;
  std::map<size_t, WorkerResult> results;
  const bool ok = pack_run_workers(
      7, 3,
      [&](size_t i) {
        ++parent_state;  // in the child only
        WorkerResult r;
        if (i == 4) _exit(3);  // a worker that dies
        r.ok = i != 2;
        r.bytes = r.ok ? std::string(i * 30000, static_cast<char>('a' + i)) : "bad job";
        return r;
      },
      [&](size_t i, const WorkerResult& r) { results[i] = r; });
  EXPECT_TRUE(ok);
  EXPECT_EQ(parent_state, 0);
  ASSERT_EQ(results.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    if (i == 2) {
      EXPECT_FALSE(results[i].ok);
      EXPECT_EQ(results[i].bytes, "bad job");
    } else if (i == 4) {
      EXPECT_FALSE(results[i].ok);
      EXPECT_EQ(results[i].bytes, "the worker process failed");
    } else {
      EXPECT_TRUE(results[i].ok) << i;
      EXPECT_EQ(results[i].bytes, std::string(i * 30000, static_cast<char>('a' + i))) << i;
    }
  }
}

TEST(Workers, NoJobsIsNoWork) {
  int calls = 0;
  EXPECT_TRUE(pack_run_workers(
      0, 4, [](size_t) { return WorkerResult{}; }, [&](size_t, const WorkerResult&) { ++calls; }));
  EXPECT_EQ(calls, 0);
}

}  // namespace

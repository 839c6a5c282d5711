// The arena against the general allocator on random work: every block keeps its bytes until
// it is freed, whatever is allocated and freed meanwhile, and is aligned.
#include "driver/run_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct Block {
  unsigned char* p;
  size_t n;
  unsigned char fill;
};

TEST(RunArena, BlocksKeepTheirBytesOnRandomWork) {
  std::mt19937 random(16);
  std::vector<Block> live;
  auto check = [](const Block& b) {
    for (size_t i = 0; i < b.n; ++i) ASSERT_EQ(b.p[i], b.fill) << b.n;
  };
  for (int step = 0; step < 20000; ++step) {
    const unsigned r = random() % 8;
    if (r < 5 || live.empty()) {
      // Mostly small, sometimes past the block limit; now and then zero bytes.
      const size_t n = random() % 16 == 0 ? ARENA_BLOCK_MOST + random() % 5000 : random() % 300;
      auto* p = static_cast<unsigned char*>(run_arena_alloc(n));
      ASSERT_NE(p, nullptr);
      ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % ARENA_ALIGN, 0u);
      const Block b{p, n, static_cast<unsigned char>(random())};
      std::memset(b.p, b.fill, b.n);
      live.push_back(b);
    } else {
      // The last block (as temporaries go) or any other.
      const size_t i = r == 5 ? live.size() - 1 : random() % live.size();
      check(live[i]);
      run_arena_free(live[i].p);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (const Block& b : live) {
    check(b);
    run_arena_free(b.p);
  }
  run_arena_free(nullptr);
  EXPECT_LE(run_arena_held(), ARENA_MOST);
}

TEST(RunArena, TheLastBlockFreedIsReused) {
  void* a = run_arena_alloc(40);
  run_arena_free(a);
  void* b = run_arena_alloc(40);
  EXPECT_EQ(a, b);
  run_arena_free(b);
}

}  // namespace

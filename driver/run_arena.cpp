// The run's arena: one region taken from the general allocator at the first block, cut into
// blocks one after the other. A block carries no header: whether a freed block is the arena's
// is told by its address, so small blocks cost only their own bytes (and pages). The last
// block cut is rolled back when it is freed first, as temporaries are.
#include "driver/run_arena.h"

#include <cstdint>
#include <cstdlib>

namespace {

char* g_base = nullptr;   // the region, ARENA_MOST bytes; its pages are touched only as used
char* g_next = nullptr;   // where the next block goes
char* g_end = nullptr;    // end of the region
void* g_last = nullptr;   // the last block cut, while it is still given out
bool g_tried = false;     // the region was asked for (and may have been refused)

bool owned(const void* p) {
  const auto a = reinterpret_cast<uintptr_t>(p);
  return a >= reinterpret_cast<uintptr_t>(g_base) && a < reinterpret_cast<uintptr_t>(g_end);
}

}  // namespace

void* run_arena_alloc(size_t n) {
  if (n > ARENA_BLOCK_MOST) return std::malloc(n);
  if (!g_tried) {
    g_tried = true;
    // Untouched pages of a large block cost nothing; a system that refuses the reservation
    // gives every block from the general allocator.
    g_base = static_cast<char*>(std::malloc(ARENA_MOST));
    g_next = g_base;
    g_end = g_base ? g_base + ARENA_MOST : nullptr;
  }
  const size_t size = n == 0 ? ARENA_ALIGN : (n + ARENA_ALIGN - 1) / ARENA_ALIGN * ARENA_ALIGN;
  if (g_base == nullptr || static_cast<size_t>(g_end - g_next) < size) return std::malloc(size);
  g_last = g_next;
  g_next += size;
  return g_last;
}

void run_arena_free(void* p) {
  if (p == nullptr) return;
  if (!owned(p)) {
    std::free(p);
  } else if (p == g_last) {
    g_next = static_cast<char*>(p);
    g_last = nullptr;
  }
}

size_t run_arena_held() { return static_cast<size_t>(g_next - g_base); }

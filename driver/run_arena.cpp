// The run's arena: each block has a 16-byte header before it saying where it came from, so
// that a free gives a general block back to the general allocator and rolls the arena back
// when the block is the last one cut.
#include "driver/run_arena.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Header {
  uint64_t size;     // bytes of the block, a multiple of ARENA_ALIGN
  uint64_t general;  // 1: from the general allocator
};
static_assert(sizeof(Header) == ARENA_ALIGN);

// The chunks are chained from the newest through the first ARENA_ALIGN bytes of each, so that
// they stay reachable until exit (a leak checker sees them held, not lost).
char* g_chunks = nullptr;
char* g_next = nullptr;  // where the next block's header goes
char* g_end = nullptr;   // end of the current chunk
void* g_last = nullptr;  // the last block cut, while it is still given out
size_t g_held = 0;

void* general_block(size_t n) {
  if (n > SIZE_MAX - sizeof(Header)) return nullptr;
  auto* h = static_cast<Header*>(std::malloc(n + sizeof(Header)));
  if (h == nullptr) return nullptr;
  h->size = n;
  h->general = 1;
  return h + 1;
}

}  // namespace

void* run_arena_alloc(size_t n) {
  if (n > ARENA_BLOCK_MOST) return general_block(n);
  const size_t size = (n + ARENA_ALIGN - 1) / ARENA_ALIGN * ARENA_ALIGN;
  const size_t need = size + sizeof(Header);
  static_assert(ARENA_BLOCK_MOST + sizeof(Header) + ARENA_ALIGN <= ARENA_CHUNK);
  if (g_next == nullptr || static_cast<size_t>(g_end - g_next) < need) {
    if (g_held + ARENA_CHUNK > ARENA_MOST) return general_block(n);
    // malloc aligns to 16 on the platforms the process is built for.
    char* chunk = static_cast<char*>(std::malloc(ARENA_CHUNK));
    if (chunk == nullptr) return general_block(n);
    g_held += ARENA_CHUNK;
    *reinterpret_cast<char**>(chunk) = g_chunks;
    g_chunks = chunk;
    g_next = chunk + ARENA_ALIGN;
    g_end = chunk + ARENA_CHUNK;
  }
  auto* h = reinterpret_cast<Header*>(g_next);
  h->size = size;
  h->general = 0;
  g_next += need;
  g_last = h + 1;
  return g_last;
}

void run_arena_free(void* p) {
  if (p == nullptr) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->general) {
    std::free(h);
  } else if (p == g_last) {
    g_next = reinterpret_cast<char*>(h);
    g_last = nullptr;
  }
}

size_t run_arena_held() { return g_held; }

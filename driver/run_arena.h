// The memory of one run. A run allocates a few hundred small blocks (rule names and lists,
// message words, paths) and ends soon after; the general allocator's bookkeeping for each of
// them costs more than the pack's bytes do. The shipped process therefore hands its small C++
// allocations out of one region, one after the other, and gives them back only at exit (the
// last block, freed first as temporaries are, is reused at once). Large blocks, and everything
// once ARENA_MOST bytes are cut, come from the general allocator. The process runs one
// thread; the arena is not for threads.
#pragma once

#include <cstddef>

// Blocks larger than this come from the general allocator.
constexpr size_t ARENA_BLOCK_MOST = 16u << 10;
// The size of the arena's region; beyond it every block comes from the general allocator.
constexpr size_t ARENA_MOST = 64u << 20;
// Every block is aligned to this.
constexpr size_t ARENA_ALIGN = 16;

// A block of at least n bytes, aligned to ARENA_ALIGN; nullptr when no memory is left.
void* run_arena_alloc(size_t n);
// Gives back a block of run_arena_alloc (nullptr does nothing).
void run_arena_free(void* p);
// Bytes of the region cut into blocks so far.
size_t run_arena_held();

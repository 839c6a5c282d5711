// The replacement of C++ allocation by the run's arena (driver/run_arena.h), for a program that
// is one short process: included by exactly one source file of that program, its main. Builds
// without QUORVA_RUN_ARENA (sanitizers, valgrind) keep the general allocator, which they watch
// for leaks.
#pragma once

#if defined(QUORVA_RUN_ARENA)
#include <new>

#include "driver/run_arena.h"

void* operator new(size_t n) {
  void* p = run_arena_alloc(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return run_arena_alloc(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return run_arena_alloc(n); }
void operator delete(void* p) noexcept { run_arena_free(p); }
void operator delete[](void* p) noexcept { run_arena_free(p); }
void operator delete(void* p, size_t) noexcept { run_arena_free(p); }
void operator delete[](void* p, size_t) noexcept { run_arena_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { run_arena_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { run_arena_free(p); }
#endif

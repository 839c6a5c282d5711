// quorva-tts: one request per process. Everything is in the driver library.
#include "driver/run.h"

#if defined(QUORVA_RUN_ARENA)
// The shipped process takes its C++ allocations from the run's arena (driver/run_arena.h).
// Sanitizer and valgrind builds keep the general allocator, which they watch for leaks.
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

int main(int argc, char** argv) { return tts_main(argc, argv); }

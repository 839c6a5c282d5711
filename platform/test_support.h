// Test support of the platform layer: not part of the shipped interface.
#pragma once

#include <cstdint>

// Fixes "now" for tests: a non-zero value replaces the real clock; 0 restores it.
void plat_set_fake_now(int64_t epoch);

// The atomic writer's rename waits at most this many milliseconds for its directory's lock in
// place of PLAT_RENAME_LOCK_WAIT_MS; 0 restores it.
void plat_set_rename_lock_wait_ms(int ms);
// The next `times` temporary names of the atomic writer are made from `value` in place of a
// random number, so a test can plant a file at the name it will try.
void plat_set_temp_random(uint64_t value, int times);
// The next close of an atomic writer's temporary file reports errnum (after closing it).
void plat_fail_next_temp_close(int errnum);

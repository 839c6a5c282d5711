// Test support of the platform layer: not part of the shipped interface.
#pragma once

#include <cstdint>

// Fixes "now" for tests: a non-zero value replaces the real clock; 0 restores it.
void plat_set_fake_now(int64_t epoch);

// Test support: a clock to hand the code under test in place of plat_now. It tells the time the
// test set last (test_clock_set), and is never linked into the shipped programs.
#pragma once

#include <cstdint>

inline int64_t& test_clock_time() {
  static int64_t time = 0;
  return time;
}
inline void test_clock_set(int64_t epoch) { test_clock_time() = epoch; }
inline int64_t test_clock() { return test_clock_time(); }

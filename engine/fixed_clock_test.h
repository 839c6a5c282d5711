// Test support for the languages' date readings: a fixture whose clock stands still at noon UTC
// of Wednesday 10 March 2004, in the UTC zone, and runs again after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "platform/test_support.h"

// Noon UTC of Wednesday 10 March 2004.
constexpr int64_t WED_10_MAR_2004 = 1078920000;

class FixedClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    plat_set_fake_now(WED_10_MAR_2004);
  }
  void TearDown() override { plat_set_fake_now(0); }
};

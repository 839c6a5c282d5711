// Test support for the languages' date readings: a fixture in the UTC zone whose "now", handed to
// the readings, is noon UTC of Wednesday 10 March 2004 until a test sets another.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>


// Noon UTC of Wednesday 10 March 2004.
constexpr int64_t WED_10_MAR_2004 = 1078920000;

class FixedClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  int64_t now_ = WED_10_MAR_2004;
};

// Fixed decimals: the same text as printf for durations, ties, and numbers of every size.
#include "web/fixed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace web {
namespace {

std::string printed(double v, int decimals) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string fixed(double v, int decimals) {
  char buf[400];
  char* end = fixed_text(buf, buf + sizeof buf, v, decimals);
  return end ? std::string(buf, end) : "(none)";
}

TEST(FixedText, AsPrintfWritesIt) {
  const double special[] = {0.0, -0.0, 0.125, 0.375, 2.5, 0.005, 1.005, 0.0000005, 999999.9999995,
                            1e6, 1e300, -1.5, -0.001, std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(30);
  for (int decimals = 0; decimals <= 6; ++decimals) {
    for (double v : special) EXPECT_EQ(fixed(v, decimals), printed(v, decimals)) << v;
    for (int i = 0; i < 20000; ++i) {
      // Durations of whole samples at 8 kHz, halves of the last decimal, and any double.
      const double duration = static_cast<double>(random() % 80000000) / 8000.0;
      const double scale = std::pow(10.0, decimals);
      const double units = static_cast<double>(random() % 2000000);
      const double tie = (units + 0.5) / scale;
      // Just inside and just outside the distance from a tie that the quick way keeps.
      const double near_tie = (units + 0.5 + (random() % 2 ? 1 : -1) * 0.0009) / scale;
      const double past_tie = (units + 0.5 + (random() % 2 ? 1 : -1) * 0.0011) / scale;
      double any;
      const uint64_t bits = random();
      std::memcpy(&any, &bits, sizeof any);
      for (double v : {duration, tie, near_tie, past_tie, any,
                       std::ldexp(static_cast<double>(random() % 1000), -10)}) {
        ASSERT_EQ(fixed(v, decimals), printed(v, decimals)) << v << " " << decimals;
      }
    }
  }
}

TEST(FixedText, NothingWhenItDoesNotFit) {
  char buf[8];
  EXPECT_EQ(fixed_text(buf, buf + 4, 7.734125, 2), buf + 4);  // "7.73"
  EXPECT_EQ(fixed_text(buf, buf + 3, 7.734125, 2), nullptr);
  EXPECT_EQ(fixed_text(buf, buf + 8, 7.734125, 6), buf + 8);
  EXPECT_EQ(fixed_text(buf, buf + 7, 7.734125, 6), nullptr);
}

}  // namespace
}  // namespace web

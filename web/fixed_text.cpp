// A duration's few decimals are written from its scaled value as an integer, when that value is
// far enough from a rounding tie for the product's own rounding not to matter; any other number
// goes to the library's exact conversion.
#include "web/fixed_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int MOST_DECIMALS = 6;
constexpr double SCALES[MOST_DECIMALS + 1] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
// Below this, a value scaled by 10^6 is under 2^40, where the product's rounding error is at
// most 2^-13: a product that far from a tie rounds to the integer nearest to it.
constexpr double QUICK_LIMIT = 1e6;
constexpr double TIE_MARGIN = 1.0 / 1024;

}  // namespace

char* fixed_text(char* first, char* last, double value, int decimals) {
  if (decimals >= 0 && decimals <= MOST_DECIMALS && value >= 0 && value < QUICK_LIMIT &&
      !std::signbit(value)) {
    const double scaled = value * SCALES[decimals];
    const double nearest = std::floor(scaled + 0.5);
    if (std::fabs(scaled - nearest) < 0.5 - TIE_MARGIN) {
      const auto units = static_cast<uint64_t>(nearest);
      const auto scale = static_cast<uint64_t>(SCALES[decimals]);
      char whole[24];
      const char* whole_end = std::to_chars(whole, whole + sizeof whole, units / scale).ptr;
      const auto whole_size = static_cast<size_t>(whole_end - whole);
      const size_t size = whole_size + (decimals > 0 ? 1 + static_cast<size_t>(decimals) : 0);
      if (static_cast<size_t>(last - first) < size) return nullptr;
      std::memcpy(first, whole, whole_size);
      char* out = first + whole_size;
      if (decimals > 0) {
        *out++ = '.';
        uint64_t fraction = units % scale;
        for (int i = decimals - 1; i >= 0; --i) {
          out[i] = static_cast<char>('0' + fraction % 10);
          fraction /= 10;
        }
        out += decimals;
      }
      return out;
    }
  }
  const std::to_chars_result r =
      std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  return r.ec == std::errc() ? r.ptr : nullptr;
}

// Whole numbers in range, or nothing.
#include "tools/parse_int.h"

#include <charconv>

bool parse_int(std::string_view text, int32_t lo, int32_t hi, int32_t* value) {
  // from_chars takes a "-" but no "+"; a "+" before another sign stays an error.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, v, 10);
  if (text.empty() || ec != std::errc() || stop != end || v < lo || v > hi) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

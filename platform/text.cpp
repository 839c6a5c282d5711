/*
 * Converts text to integers and steps through text line by line. The lenient conversions skip
 * leading space, stop at the first non-digit and clamp; the strict ones accept only a whole number
 * within the caller's range. Lines are returned as views into the caller's text, which must
 * outlive them.
 */
#include "platform/text.h"

#include <charconv>
#include <limits>

int64_t text_to_int64(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text_is_space(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Accumulate as a negative number so the most negative value is representable.
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  int64_t value = 0;
  bool saturated = false;
  for (; i < text.size() && text_is_digit(static_cast<unsigned char>(text[i])); ++i) {
    int digit = text[i] - '0';
    if (saturated) continue;
    // Tests before multiplying, since signed overflow is undefined. With value at
    // -922337203685477580, digit 8 still fits and gives exactly kMin, while 9 saturates.
    if (value < (kMin + digit) / 10) {
      saturated = true;
      value = kMin;
      continue;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // Negating kMin would overflow, so both 9223372036854775808 and saturated input become the
  // maximum.
  if (value == kMin) return std::numeric_limits<int64_t>::max();
  return -value;
}

int32_t text_to_int(std::string_view text) {
  int64_t v = text_to_int64(text);
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

bool text_parse_int(std::string_view text, int64_t lo, int64_t hi, int64_t* value) {
  // from_chars takes a "-" but no "+"; a "+" before another sign stays an error.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, v, 10);
  // Requiring stop to equal end refuses trailing characters such as "12x"; *value is untouched on
  // failure.
  if (text.empty() || ec != std::errc() || stop != end || v < lo || v > hi) return false;
  *value = v;
  return true;
}

bool text_parse_int(std::string_view text, int32_t lo, int32_t hi, int32_t* value) {
  int64_t v = 0;
  if (!text_parse_int(text, int64_t{lo}, int64_t{hi}, &v)) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

std::string_view text_trim_blanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool text_next_line(std::string_view text, size_t* pos, std::string_view* line) {
  if (*pos >= text.size()) return false;
  size_t end = text.find('\n', *pos);
  // A last line without a line feed still counts. *pos then passes the end, and "a\n" yields one
  // line, not an extra empty one.
  if (end == std::string_view::npos) end = text.size();
  *line = text.substr(*pos, end - *pos);
  *pos = end + 1;
  return true;
}

bool text_next_content_line(std::string_view text, size_t* pos, int* number,
                            std::string_view* line, std::string_view* raw) {
  for (std::string_view whole; text_next_line(text, pos, &whole);) {
    // Skipped lines count too, so a caller starting at 0 gets 1-based line numbers.
    ++*number;
    *line = text_trim_blanks(whole);
    if (line->empty() || (*line)[0] == '#') continue;
    if (raw != nullptr) *raw = whole;
    return true;
  }
  return false;
}

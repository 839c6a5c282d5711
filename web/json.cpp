// JSON text: escaping and the comma bookkeeping.
#include "web/json.h"

#include <cstdio>

namespace web {
namespace {

// Length of the well-formed UTF-8 sequence at s[i], 0 when it is not one: the shortest form of
// a code point up to U+10FFFF that is not a surrogate. The second byte's range depends on the
// first (E0 and F0 would start overlong forms below it, ED a surrogate, F4 a code point above
// U+10FFFF); C0, C1 and F5 to FF never start one.
size_t utf8_length(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  }
  if (n == 0 || i + n > s.size()) return 0;
  const unsigned char second = static_cast<unsigned char>(s[i + 1]);
  if (second < low || second > high) return 0;
  for (size_t k = 2; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = utf8_length(text, i);
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    ++i;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '&') {
          static constexpr char HEX[] = "0123456789abcdef";
          const char escaped[] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]};
          out.append(escaped, sizeof escaped);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  return out + "\"";
}

void JsonWriter::comma() {
  if (!first_) out_ += ',';
  first_ = false;
}

JsonWriter& JsonWriter::raw(std::string_view key, std::string_view json) {
  comma();
  out_ += json_string(key) + ":";
  out_ += json;
  return *this;
}

JsonWriter& JsonWriter::str(std::string_view key, std::string_view value) {
  return raw(key, json_string(value));
}

JsonWriter& JsonWriter::num(std::string_view key, double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", value);
  return raw(key, buf);
}

JsonWriter& JsonWriter::integer(std::string_view key, long long value) {
  return raw(key, std::to_string(value));
}

JsonWriter& JsonWriter::boolean(std::string_view key, bool value) {
  return raw(key, value ? "true" : "false");
}

JsonWriter& JsonWriter::item(std::string_view json) {
  comma();
  out_ += json;
  return *this;
}

}  // namespace web

// JSON text: escaping and the comma bookkeeping.
#include "web/json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "web/fixed_text.h"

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

// What a byte is in a JSON string of ours: itself, escaped (JSON_ESCAPES), or (from 0x80) part
// of a UTF-8 sequence to check.
enum ByteKind : unsigned char { PLAIN, ESCAPED, MULTIBYTE };

constexpr std::array<ByteKind, 256> BYTE_KINDS = [] {
  std::array<ByteKind, 256> k{};
  for (int c = 0; c < 256; ++c) {
    k[c] = c >= 0x80 ? MULTIBYTE : JSON_ESCAPES[c].size ? ESCAPED : PLAIN;
  }
  return k;
}();

// What an escaped ASCII byte becomes, for plain text or for text escaped as HTML first.
struct Escape {
  char bytes[12];
  unsigned char size;
};

template <bool HTML>
constexpr std::array<Escape, 0x80> ESCAPES = [] {
  std::array<Escape, 0x80> e{};
  for (int c = 0; c < 0x80; ++c) {
    std::string_view from(JSON_ESCAPES[c].bytes, JSON_ESCAPES[c].size);
    std::string_view reference;
    if (HTML) {
      reference = c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : "";
    }
    unsigned char n = 0;
    if (reference.empty()) {
      for (char b : from) e[c].bytes[n++] = b;
    } else {
      // The reference's "&" is escaped in turn; its other bytes stand for themselves.
      for (char b : JSON_ESCAPES['&'].bytes) e[c].bytes[n++] = b;
      for (char b : reference.substr(1)) e[c].bytes[n++] = b;
    }
    e[c].size = n;
  }
  return e;
}();

// The output goes to the string this many bytes at a time (small copies stay cheap).
constexpr size_t WRITE_CHUNK = 1024;
// Up to this length, a text is first looked at whole for a byte to escape.
constexpr size_t SHORT_TEXT = 32;
// Plain bytes are compared this many at a time where the machine can.
constexpr size_t BLOCK = 16;
// The buffer is handed over when less than this is left: room for a block, and for the
// longest outcome of one byte ("\u0026quot;").
constexpr size_t ROOM = BLOCK;

// Appends the text's escaped bytes to *out, between the quotes when QUOTED.
template <bool HTML, bool QUOTED>
void escape_append(std::string_view text, std::string* out) {
  // Written through a small buffer, handed over whenever another block or escape might not
  // fit: the string is never grown (and cleared) ahead for the longest outcome.
  const char* p = text.data();
  const size_t n = text.size();
  // A short text of plain bytes alone (a key, most values) goes over as it is.
  if (n <= SHORT_TEXT) {
    size_t i = 0;
    while (i < n && BYTE_KINDS[static_cast<unsigned char>(p[i])] == PLAIN) ++i;
    if (i == n) {
      char quoted[SHORT_TEXT + 2];
      size_t size = 0;
      if (QUOTED) quoted[size++] = '"';
      std::memcpy(quoted + size, p, n);
      size += n;
      if (QUOTED) quoted[size++] = '"';
      out->append(quoted, size);
      return;
    }
  }
  char buf[WRITE_CHUNK];
  size_t used = 0;
  if (QUOTED) buf[used++] = '"';
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7F),
                quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>'), amp = _mm_set1_epi8('&');
#endif
  for (size_t i = 0; i < n;) {
    if (WRITE_CHUNK - used < ROOM) {
      out->append(buf, used);
      used = 0;
    }
    const unsigned char c = static_cast<unsigned char>(p[i]);
    switch (BYTE_KINDS[c]) {
      case PLAIN: {
        // Most bytes stand for themselves: a run of them, as far as the buffer goes. A block
        // is stored whole; the bytes past its first special one are written over after.
        size_t room = WRITE_CHUNK - used;
        bool ended = false;
#if defined(__SSE2__)
        while (n - i >= BLOCK && room >= BLOCK) {
          const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
          // Signed, the bytes from 0x80 on are below the space too: they start UTF-8 sequences.
          __m128i hit = _mm_or_si128(_mm_cmplt_epi8(bytes, space), _mm_cmpeq_epi8(bytes, del));
          hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(bytes, quote),
                                               _mm_cmpeq_epi8(bytes, backslash)));
          hit = _mm_or_si128(hit, _mm_or_si128(_mm_cmpeq_epi8(bytes, lt),
                                               _mm_or_si128(_mm_cmpeq_epi8(bytes, gt),
                                                            _mm_cmpeq_epi8(bytes, amp))));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + used), bytes);
          const auto found = static_cast<unsigned>(_mm_movemask_epi8(hit));
          if (found != 0) {
            const auto plain = static_cast<size_t>(std::countr_zero(found));
            i += plain;
            used += plain;
            ended = true;
            break;
          }
          i += BLOCK;
          used += BLOCK;
          room -= BLOCK;
        }
#endif
        if (!ended) {
          const size_t stop = std::min(n, i + room);
          while (i < stop && BYTE_KINDS[static_cast<unsigned char>(p[i])] == PLAIN) {
            buf[used++] = p[i++];
          }
        }
        break;
      }
      case ESCAPED: {
        const Escape& e = ESCAPES<HTML>[c];
        std::memcpy(buf + used, e.bytes, sizeof e.bytes);
        used += e.size;
        ++i;
        break;
      }
      case MULTIBYTE: {
        const size_t length = utf8_length(text, i);
        if (length == 0) {
          std::memcpy(buf + used, "\\ufffd", 6);
          used += 6;
          ++i;
        } else {
          for (size_t k = 0; k < length; ++k) buf[used++] = p[i++];  // at most four
        }
        break;
      }
    }
  }
  if (QUOTED) {
    if (used == WRITE_CHUNK) {
      out->append(buf, used);
      used = 0;
    }
    buf[used++] = '"';
  }
  out->append(buf, used);
}

}  // namespace

void json_string_append(std::string_view text, std::string* out) {
  escape_append<false, true>(text, out);
}

void json_escape_append(std::string_view text, std::string* out) {
  escape_append<false, false>(text, out);
}

void json_escape_html_append(std::string_view text, std::string* out) {
  escape_append<true, false>(text, out);
}

std::string json_string(std::string_view text) {
  std::string out;
  json_string_append(text, &out);
  return out;
}

// Has to run exactly once before each member or item. str, num, integer and boolean leave it to
// raw; calling it themselves would double the comma.
void JsonWriter::comma() {
  if (!first_) out_ += ',';
  first_ = false;
}

JsonWriter& JsonWriter::raw(std::string_view key, std::string_view json) {
  comma();
  json_string_append(key, &out_);
  out_ += ':';
  out_ += json;
  return *this;
}

JsonWriter& JsonWriter::str(std::string_view key, std::string_view value) {
  comma();
  json_string_append(key, &out_);
  out_ += ':';
  json_string_append(value, &out_);
  return *this;
}

JsonWriter& JsonWriter::num(std::string_view key, double value) {
  // As printf's "%.6f" writes it, into as many bytes.
  char buf[32];
  const char* end = fixed_text(buf, buf + sizeof buf - 1, value, 6);
  if (end == nullptr) std::snprintf(buf, sizeof buf, "%.6f", value);
  return raw(key, end == nullptr ? std::string_view(buf)
                                 : std::string_view(buf, static_cast<size_t>(end - buf)));
}

JsonWriter& JsonWriter::integer(std::string_view key, long long value) {
  return raw(key, std::to_string(value));
}

JsonWriter& JsonWriter::boolean(std::string_view key, bool value) {
  return raw(key, value ? "true" : "false");
}

// The text goes in unquoted, so a string item must pass through json_string first.
JsonWriter& JsonWriter::item(std::string_view json) {
  comma();
  out_ += json;
  return *this;
}

JsonWriter& JsonWriter::string_item(std::string_view text) {
  comma();
  json_string_append(text, &out_);
  return *this;
}

JsonWriter& JsonWriter::open(std::string_view key, char bracket) {
  comma();
  json_string_append(key, &out_);
  out_ += ':';
  return push(bracket);
}

JsonWriter& JsonWriter::open_item(char bracket) {
  comma();
  return push(bracket);
}

JsonWriter& JsonWriter::push(char bracket) {
  out_ += bracket;
  outer_ += close_;
  close_ = bracket == '{' ? '}' : ']';
  first_ = true;
  return *this;
}

JsonWriter& JsonWriter::close() {
  out_ += close_;
  close_ = outer_.back();
  outer_.pop_back();
  first_ = false;
  return *this;
}

}  // namespace web

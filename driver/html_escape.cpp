// Escaping for HTML and XML text and double-quoted attribute values.
#include "driver/html_escape.h"

#include <array>

namespace {

// What a byte becomes: its character reference, or empty for a byte kept as it is.
constexpr std::string_view reference(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return {};
  }
}

// The bytes that have a reference.
constexpr std::array<bool, 256> ESCAPED = [] {
  std::array<bool, 256> e{};
  for (int c = 0; c < 256; ++c) e[c] = !reference(static_cast<char>(c)).empty();
  return e;
}();

}  // namespace

void tts_html_escape_append(std::string_view text, std::string* out) {
  // The bytes between two references go over as one run.
  const size_t n = text.size();
  size_t start = 0;
  for (size_t i = 0;; ++i) {
    while (i < n && !ESCAPED[static_cast<unsigned char>(text[i])]) ++i;
    out->append(text.data() + start, i - start);
    if (i == n) return;
    out->append(reference(text[i]));
    start = i + 1;
  }
}

std::string tts_html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  tts_html_escape_append(text, &out);
  return out;
}

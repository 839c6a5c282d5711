// Query-value encoding.
#include "web/url_encode.h"

#include "platform/text.h"

namespace web {

// Builds a query value one byte at a time; url_encode hands an empty string to the appending form,
// which does the work.
void url_encode_append(std::string_view text, std::string* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out->reserve(out->size() + text.size());
  for (char c : text) {
    // Unsigned, so that a byte from 0x80 on indexes kHex with 8 to 15, never below zero.
    unsigned char u = static_cast<unsigned char>(c);
    const bool plain =
        text_is_letter(u) || text_is_digit(u) || u == '-' || u == '.' || u == '_' || u == '~';
    if (plain) {
      out->push_back(c);
    } else {
      // The high four bits give the first digit, the low four the second: "/" is 0x2F and becomes
      // "%2F".
      const char escaped[3] = {'%', kHex[u >> 4], kHex[u & 15]};
      out->append(escaped, 3);
    }
  }
}

std::string url_encode(std::string_view text) {
  std::string out;
  url_encode_append(text, &out);
  return out;
}

}  // namespace web

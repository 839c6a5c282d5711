// Query-value encoding.
#include "web/url_encode.h"

#include "platform/text.h"

namespace web {

// Copies letters, digits and "-._~" as they are and writes each other byte as % and two upper-case
// hex digits, so a space becomes %20 and \xc3\xb1 becomes %C3%B1.
std::string url_encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    const bool plain =
        text_is_letter(u) || text_is_digit(u) || u == '-' || u == '.' || u == '_' || u == '~';
    if (plain) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 15]);
    }
  }
  return out;
}

}  // namespace web

// Form decoding: "+" and "%XY" escapes in names and values, pieces separated by "&".
#include "web/form_decode.h"

namespace web {
namespace {

// Decodes a form body or query string into name and value pairs. form_decode cuts the text at "&"
// and each piece at its first "=", and only then has decode_part undo the escapes, so an escaped
// %26 or %3D stays part of the text. One bad escape or NUL refuses the whole input.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one name or value; false on a broken escape or a NUL byte.
bool decode_part(std::string_view in, std::string* out) {
  out->clear();
  out->reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '+') {
      out->push_back(' ');
    } else if (c == '%') {
      if (i + 2 >= in.size()) return false;
      int hi = hex_value(in[i + 1]);
      int lo = hex_value(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      char byte = static_cast<char>(hi * 16 + lo);
      if (byte == '\0') return false;
      out->push_back(byte);
      i += 2;
    } else if (c == '\0') {
      return false;
    } else {
      out->push_back(c);
    }
  }
  return true;
}

}  // namespace

bool form_decode(std::string_view text, std::vector<FormField>* out) {
  out->clear();
  // Pairs gather here and move to *out only at the end, so a failure halfway leaves *out empty.
  std::vector<FormField> fields;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    if (!piece.empty()) {
      size_t eq = piece.find('=');
      FormField field;
      // With no "=", eq is npos, which as a length takes the whole piece: "flag" becomes a name.
      std::string_view name = piece.substr(0, eq);
      std::string_view value =
          eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
      if (!decode_part(name, &field.name) || !decode_part(value, &field.value)) return false;
      fields.push_back(std::move(field));
    }
    start = end + 1;
  }
  *out = std::move(fields);
  return true;
}

}  // namespace web

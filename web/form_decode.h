// Decoding of application/x-www-form-urlencoded text (a POST body or a query string) into
// name/value pairs, byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

struct FormField {
  std::string name;
  std::string value;
};

// Splits the text at "&", each piece at its first "="; "+" stands for a space and "%XY" for
// the byte with hex code XY. Empty pieces are skipped and a piece without "=" has an empty
// value. False (and *out left empty) when a "%" is not followed by two hex digits or a
// decoded byte is NUL: such a value cannot travel as a process argument.
bool form_decode(std::string_view text, std::vector<FormField>* out);

}  // namespace web

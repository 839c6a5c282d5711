// Percent-encoding of outside text for a query string value.
#pragma once

#include <string>
#include <string_view>

namespace web {

// Percent-encodes every byte but letters, digits and "-._~".
std::string url_encode(std::string_view text);
// The same, appended to *out.
void url_encode_append(std::string_view text, std::string* out);

}  // namespace web

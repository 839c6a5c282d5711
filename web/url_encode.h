// Percent-encoding of outside text for a query string value.
#pragma once

#include <string>
#include <string_view>

namespace web {

// Percent-encodes every byte but letters, digits and "-._~".
std::string url_encode(std::string_view text);

}  // namespace web

// Escaping of outside text for HTML element content and quoted attribute values.
#pragma once

#include <string>
#include <string_view>

namespace web {

// Replaces & < > " ' by character references; every other byte is kept.
std::string html_escape(std::string_view text);

// Percent-encodes every byte but letters, digits and "-._~", for a query string value.
std::string url_encode(std::string_view text);

}  // namespace web

// The one HTML escaper: outside text as HTML or XML element content or as an attribute value
// between double quotes. The result page, the tools and the web front end all use it.
#pragma once

#include <string>
#include <string_view>

// Replaces & < > " by character references; every other byte is kept.
std::string tts_html_escape(std::string_view text);
// The same, appended to *out.
void tts_html_escape_append(std::string_view text, std::string* out);

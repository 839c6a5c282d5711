// Names of the result page and of the sound of one run. Every run gets a page name of its own:
// runs happen at the same time and share the page and sound directories.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace web {

// "result" + the UTC time as yyyymmddhhmmss + "-" + pid + "-" + 16 hex digits of the random
// value + "." + extension ("html" or "vxml").
std::string make_page_name(std::time_t now, long pid, uint64_t random, std::string_view extension);

// Whether a name has the form make_page_name gives (so that it names a file of the page
// directory and nothing else).
bool is_page_name(std::string_view name);

// 64 random bits from the kernel; false when none could be had.
bool random_u64(uint64_t* out);

}  // namespace web

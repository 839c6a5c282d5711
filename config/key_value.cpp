/*
 * Cuts settings text into numbered key and value views, taking content lines one by one from
 * text_next_content_line and splitting each at its first "=".
 */
#include "config/key_value.h"

#include "platform/text.h"

bool key_value_lines(std::string_view text, std::vector<KeyValueLine>* out, int* bad_line) {
  out->clear();
  int n = 0;
  size_t pos = 0;
  for (std::string_view line; text_next_content_line(text, &pos, &n, &line);) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      if (bad_line == nullptr) continue;
      *bad_line = n;
      return false;
    }
    out->push_back(
        {n, text_trim_blanks(line.substr(0, eq)), text_trim_blanks(line.substr(eq + 1))});
  }
  return true;
}

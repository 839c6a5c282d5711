#include "config/key_value.h"

#include "platform/text.h"

bool key_value_lines(std::string_view text, std::vector<KeyValueLine>* out, int* bad_line) {
  out->clear();
  int n = 0;
  size_t pos = 0;
  for (std::string_view raw; text_next_line(text, &pos, &raw);) {
    const std::string_view line = text_trim_blanks(raw);
    ++n;
    if (line.empty() || line[0] == '#') continue;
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

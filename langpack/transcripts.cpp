/*
 * Splits each content line at its first tab into name and text, and either stops at the first bad
 * line or passes over it, depending on whether the caller gave a place for its number.
 */
#include "langpack/transcripts.h"

#include "platform/text.h"

bool transcript_lines(std::string_view text, std::vector<TranscriptLine>* out, int* bad_line,
                      std::string* what) {
  out->clear();
  int n = 0;
  size_t pos = 0;
  for (std::string_view line, raw; text_next_content_line(text, &pos, &n, &line, &raw);) {
    const size_t tab = raw.find('\t');
    const char* wrong = nullptr;
    std::string_view name;
    if (tab == std::string_view::npos) {
      wrong = "expected NAME<TAB>TEXT";
    } else {
      name = raw.substr(0, tab);
      if (name.empty() || name.find_first_of(" \t\r") != std::string_view::npos ||
          name.find(".wav") != std::string_view::npos) {
        wrong = "a prompt name without blanks and without \".wav\" is expected";
      }
    }
    if (wrong != nullptr) {
      if (bad_line == nullptr) continue;
      *bad_line = n;
      if (what != nullptr) *what = wrong;
      return false;
    }
    // Later tabs stay inside the text. Both views point into the caller's buffer, which must
    // outlive *out.
    out->push_back({n, name, text_trim_blanks(raw.substr(tab + 1))});
  }
  return true;
}

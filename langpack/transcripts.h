// The lines of a pack's transcripts.txt: one prompt a line, "NAME<TAB>TEXT" (NAME the prompt
// name without ".wav", TEXT what the prompt says; "{silence MS}" as the text makes a silent
// prompt). Blank lines and lines that start with "#" are skipped. The pack build reads them
// strictly; explain and the web read the same lines for each prompt's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TranscriptLine {
  int line = 0;  // counted from 1
  std::string_view name;
  std::string_view text;  // blanks around it dropped
};

// The transcript lines of text in file order, viewing text. A line that holds no tab, or whose
// name is empty, holds a blank or ".wav", is a bad line: false at the first one, with the
// lines before it in *out, its number in *bad_line and what is wrong in *what. With bad_line
// null bad lines are skipped.
bool transcript_lines(std::string_view text, std::vector<TranscriptLine>* out, int* bad_line,
                      std::string* what = nullptr);

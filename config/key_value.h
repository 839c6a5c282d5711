// "key=value" settings text: the pack sources' and a built pack's pack.cfg and the web front
// end's settings file are read through this one reader (tts_quorva.cfg has its own lookup,
// cfg.h, whose rules the run's callers rely on). One setting a line; blank lines and lines
// that start with "#" are skipped; blanks (space, tab, CR) around the line, the key and the
// value are dropped. The value runs from the line's first "=" to its end.
#pragma once

#include <string_view>
#include <vector>

struct KeyValueLine {
  int line = 0;  // counted from 1
  std::string_view key;
  std::string_view value;
};

// The settings of text in file order, viewing text. False at the first line that is neither
// skipped nor holds an "=": *out then holds the settings before it, *bad_line its number.
// With bad_line null such lines are skipped too (a file the tools wrote themselves).
bool key_value_lines(std::string_view text, std::vector<KeyValueLine>* out, int* bad_line);

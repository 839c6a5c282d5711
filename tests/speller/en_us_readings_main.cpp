// Prints the US English readings of whole numbers for the reference-speller comparison
// (compare_en_us.mjs): one number a line on stdin (0 to en_us::NUMBER_MAX), and for each a line
// "N<TAB>cardinal<TAB>ordinal" of prompt names on stdout.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "lang_en_us/numbers.h"

int main() {
  std::string line;
  std::string out;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    const unsigned long long value = std::stoull(line);
    if (value > en_us::NUMBER_MAX) return 2;
    out = line;
    for (bool ordinal : {false, true}) {
      std::string text;
      en_us::say_number(&text, value, ordinal);
      out += '\t' + text;
    }
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  return 0;
}

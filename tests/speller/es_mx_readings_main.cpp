// Prints the extended vocabulary's readings of whole numbers for the reference-speller
// comparison (compare.mjs): one number a line on stdin (0 to 999 999 999 999, the extended
// vocabulary's largest number), and for each a line
// "N<TAB>F<TAB>M<TAB>T<TAB>numeral F<TAB>numeral M" of prompt names on stdout. With the
// argument "base", the base vocabulary's readings instead (to measure what the extension changes).
#include <cstdio>
#include <iostream>
#include <string>

#include "lang_es_mx/numbers.h"

int main(int argc, char** argv) {
  constexpr NumberForm FORMS[] = {NumberForm::F, NumberForm::M, NumberForm::T};
  const Vocabulary vocabulary =
      argc > 1 && std::string(argv[1]) == "base" ? Vocabulary::BASE : Vocabulary::ES_MX_2;
  std::string line;
  std::string out;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    if (line.find_first_not_of("0123456789") != std::string::npos) return 2;
    out = line;
    for (NumberForm form : FORMS) {
      std::string text;
      tts_say_signed_number(&text, line, false, form, vocabulary);
      out += '\t' + text;
    }
    for (NumberForm form : {NumberForm::F, NumberForm::M}) {
      std::string text;
      tts_say_signed_number(&text, line, true, form, vocabulary);
      out += '\t' + text;
    }
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  return 0;
}

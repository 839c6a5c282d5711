// quorva-langpack unscramble IN OUT: writes the plain form of a stored rules or contents file.
#include <string>

#include "langpack/scramble.h"
#include "tools/commands.h"
#include "tools/file_convert.h"

namespace {

constexpr const char* USAGE =
    "usage: quorva-langpack unscramble IN OUT\n"
    "\n"
    "Writes the plain form of the stored (scrambled) language file IN to OUT, line by line.\n"
    "\n"
    "  --help, -h   print this help\n";

bool unscramble(const char* /*in_path*/, const std::string& stored, std::string* plain) {
  *plain = tts_unscramble_text(stored);
  return true;
}

}  // namespace

int cmd_unscramble(int argc, char** argv) {
  return run_file_convert(argc, argv, "unscramble", USAGE, unscramble);
}

// quorva-langpack unscramble IN OUT: writes the plain form of a stored rules or contents file.
#include <cstdio>
#include <cstring>
#include <string>

#include "langpack/scramble.h"
#include "platform/platform.h"
#include "tools/commands.h"

namespace {

constexpr const char* USAGE =
    "usage: quorva-langpack unscramble IN OUT\n"
    "\n"
    "Writes the plain form of the stored (scrambled) language file IN to OUT, line by line.\n";

}  // namespace

int cmd_unscramble(int argc, char** argv) {
  if (argc >= 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc != 3 || (argv[1][0] == '-' && argv[1][1]) || (argv[2][0] == '-' && argv[2][1])) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  std::string stored;
  if (!plat_read_file(argv[1], &stored)) {
    std::fprintf(stderr, "quorva-langpack unscramble: cannot read '%s'\n", argv[1]);
    return 1;
  }
  const std::string plain = tts_unscramble_text(stored);
  if (!plat_write_file_atomic(argv[2], plain.data(), plain.size())) {
    std::fprintf(stderr, "quorva-langpack unscramble: cannot write '%s'\n", argv[2]);
    return 1;
  }
  return 0;
}

// Placeholder until the command is built.
#include <cstdio>

#include "tools/commands.h"

int cmd_unscramble(int, char**) {
  std::fprintf(stderr, "quorva-langpack unscramble: not available in this build\n");
  return 2;
}

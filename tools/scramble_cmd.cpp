// Placeholder until the command is built.
#include <cstdio>

#include "tools/commands.h"

int cmd_scramble(int, char**) {
  std::fprintf(stderr, "quorva-langpack scramble: not available in this build\n");
  return 2;
}

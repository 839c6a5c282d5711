// Placeholder until the command is built.
#include <cstdio>

#include "tools/commands.h"

int cmd_check(int, char**) {
  std::fprintf(stderr, "quorva-langpack check: not available in this build\n");
  return 2;
}

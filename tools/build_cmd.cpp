// Placeholder until the command is built.
#include <cstdio>

#include "tools/commands.h"

int cmd_build(int, char**) {
  std::fprintf(stderr, "quorva-langpack build: not available in this build\n");
  return 2;
}

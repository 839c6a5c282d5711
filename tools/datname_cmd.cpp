// Placeholder until the command is built.
#include <cstdio>

#include "tools/commands.h"

int cmd_datname(int, char**) {
  std::fprintf(stderr, "quorva-langpack datname: not available in this build\n");
  return 2;
}

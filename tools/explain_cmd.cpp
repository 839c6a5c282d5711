// Placeholder until the command is built.
#include <cstdio>

#include "tools/commands.h"

int cmd_explain(int, char**) {
  std::fprintf(stderr, "quorva-langpack explain: not available in this build\n");
  return 2;
}

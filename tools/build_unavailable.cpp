// "quorva-langpack build" in builds without the synthesiser and sound libraries (the Windows
// build): packs are built on a POSIX machine and the ready pack directory is copied over.
#include <cstdio>

#include "tools/commands.h"

int cmd_build(int, char**) {
  std::fprintf(stderr,
               "quorva-langpack build: not available in this build (it needs the speech "
               "synthesiser and sound libraries);\nbuild the pack with the POSIX quorva-langpack "
               "and copy the pack directory here\n");
  return 2;
}

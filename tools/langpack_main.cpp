// quorva-langpack: tools that make, inspect and check language packs. It links the system's
// own libraries, so it can never disagree with quorva-tts about the formats.
#include <cstdio>
#include <cstring>

#include "tools/commands.h"

namespace {

// Picks a subcommand by the first argument and hands it the rest of the command line. One table
// serves both the dispatch and the command list in the help, so a row added there appears in both.
// Help and version are answered before the table is searched. The exit status is the subcommand's
// own, or 2 when no known command is given.
struct Command {
  const char* name;
  int (*run)(int argc, char** argv);
  const char* synopsis;
  const char* summary;
};

constexpr Command COMMANDS[] = {
    {"build", cmd_build, "build SRC OUT", "make a ready pack directory from pack sources"},
    {"check", cmd_check, "check RULES [CONTENTS] | PACK", "lint a pack and its recordings"},
    {"explain", cmd_explain, "explain CONFIG_DIR MESSAGE", "show what a message will say"},
    {"scramble", cmd_scramble, "scramble IN OUT", "write the stored form of a plain pack file"},
    {"unscramble", cmd_unscramble, "unscramble IN OUT", "write the plain form of a stored pack file"},
    {"datname", cmd_datname, "datname NAME...", "print the .dat base name of a prompt"},
};

void usage(FILE* out) {
  std::fprintf(out,
               "usage: quorva-langpack COMMAND [OPTIONS] ARGS...\n"
               "       quorva-langpack --help | --version\n\ncommands:\n");
  // The synopsis column is 30 wide and the check entry already takes 29; a longer one would push
  // its summary out of line.
  for (const Command& c : COMMANDS) std::fprintf(out, "  %-30s %s\n", c.synopsis, c.summary);
  std::fprintf(out, "\n'quorva-langpack COMMAND --help' describes one command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    usage(stderr);
    return 2;
  }
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") ||
      !std::strcmp(argv[1], "help")) {
    usage(stdout);
    return 0;
  }
  if (!std::strcmp(argv[1], "--version")) {
    // QUORVA_VERSION is the project's version, set by the build.
    std::printf("quorva-langpack %s\n", QUORVA_VERSION);
    return 0;
  }
  for (const Command& c : COMMANDS) {
    // Shifting by one makes the command's name its argv[0]: "quorva-langpack datname p_hola" has
    // argc 3 here and 2 in cmd_datname.
    if (!std::strcmp(argv[1], c.name)) return c.run(argc - 1, argv + 1);
  }
  std::fprintf(stderr, "quorva-langpack: unknown command '%s'\n", argv[1]);
  usage(stderr);
  return 2;
}

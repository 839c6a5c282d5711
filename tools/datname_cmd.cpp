// quorva-langpack datname: the .dat base name under which a pack stores a prompt's encoded
// recording, from the same table the loader uses.
#include <cstdio>
#include <cstring>
#include <string>

#include "audio/dat_name.h"
#include "audio/prompt_loader.h"
#include "tools/commands.h"

namespace {

void usage(FILE* out) {
  std::fprintf(out,
               "usage: quorva-langpack datname [--decode] NAME...\n"
               "\n"
               "Prints, one line per NAME, the base name of the .dat file that holds the\n"
               "prompt's recording (add \".dat\"). NAME may be written as in a rule\n"
               "(p_hola.wav); the \".wav\" tail is dropped as the loader does. Names of %zu\n"
               "characters or more have no .dat name: store them as NAME.raw.\n"
               "With --decode, prints the prompt name a .dat base name stands for.\n",
               DAT_NAME_LIMIT);
}

}  // namespace

int cmd_datname(int argc, char** argv) {
  bool decode = false;
  int first = 1;
  if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    usage(stdout);
    return 0;
  }
  if (argc > 1 && !std::strcmp(argv[1], "--decode")) {
    decode = true;
    first = 2;
  }
  if (first >= argc) {
    usage(stderr);
    return 2;
  }
  int status = 0;
  for (int i = first; i < argc; ++i) {
    if (decode) {
      std::printf("%s\n", tts_dat_name_decode(argv[i]).c_str());
      continue;
    }
    const std::string base = tts_prompt_base_name(argv[i]);
    if (base.size() >= DAT_NAME_LIMIT) {
      std::fprintf(stderr,
                   "quorva-langpack datname: '%s' has %zu characters (limit %zu): store it as "
                   "'%s.raw'\n",
                   base.c_str(), base.size(), DAT_NAME_LIMIT - 1, base.c_str());
      status = 1;
      continue;
    }
    std::printf("%s\n", tts_dat_name(base).value_or("").c_str());
  }
  return status;
}

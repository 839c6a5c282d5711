// quorva-langpack datname: the .dat base name under which a pack stores a prompt's encoded
// recording, from the same table the loader uses.
#include <cstdio>
#include <string>
#include <vector>

#include "audio/dat_name.h"
#include "audio/prompt_loader.h"
#include "tools/cmd_line.h"
#include "tools/commands.h"

namespace {

// The help text, with the .dat name limit filled in.
std::string usage() {
  // The finished help has to fit in 1024 bytes with its closing null; snprintf would cut off the
  // rest.
  char text[1024];
  std::snprintf(text, sizeof text,
                "usage: quorva-langpack datname [--decode] NAME...\n"
                "\n"
                "Prints, one line per NAME, the base name of the .dat file that holds the\n"
                "prompt's recording (add \".dat\"). NAME may be written as in a rule\n"
                "(p_hola.wav); the \".wav\" tail is dropped as the loader does. Names of %zu\n"
                "characters or more have no .dat name: store them as NAME.raw.\n"
                "\n"
                "  --decode     print the prompt name a .dat base name stands for\n"
                "  --help, -h   print this help\n"
                "\n"
                "Put -- before a NAME that starts with \"-\".\n",
                DAT_NAME_LIMIT);
  return text;
}

}  // namespace

// Each name is handled by itself: one that is too long gets a message on stderr and makes the exit
// status 1, but the names after it are still printed.
int cmd_datname(int argc, char** argv) {
  bool decode = false;
  // The spec takes only a pointer to this text, so the string must outlive it.
  const std::string help = usage();
  const CmdSpec spec{"datname", help.c_str(), {cmd_flag("decode", 0, &decode)}, 1, -1};
  std::vector<std::string> names;
  if (int status = 0; !cmd_parse(argc, argv, spec, &names, &status)) return status;
  int status = 0;
  for (const std::string& name : names) {
    if (decode) {
      std::printf("%s\n", tts_dat_name_decode(name).c_str());
      continue;
    }
    // The limit is tested on the base name, so a ".wav" tail does not count towards it.
    const std::string base = tts_prompt_base_name(name);
    // DAT_NAME_LIMIT is the first length refused, which is why the message gives one less as the
    // limit.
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

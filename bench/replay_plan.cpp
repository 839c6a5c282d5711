// Helper of bench/replay_bench.sh: what a run reads for one message, so that the C replay can
// read exactly the same. Loads the pack with the system's reader, translates the message and
// prints, one per line, the file the loader reads for each prompt ("-" when it is missing);
// with --names, each prompt's base name instead (for the sentence spoken by espeak-ng).
//   replay_plan [--names] RULES CONTENTS PROMPT_DIR ID MESSAGE MODE LANGUAGE_SYSTEM_NAME
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/prompt_loader.h"
#include "config/log.h"
#include "engine/prompt_list.h"
#include "engine/request.h"
#include "langpack/language_reader.h"

int main(int argc, char** argv) {
  const bool names = argc > 1 && std::strcmp(argv[1], "--names") == 0;
  if (names) {
    --argc;
    ++argv;
  }
  if (argc != 8) {
    std::fprintf(stderr,
                 "usage: replay_plan [--names] RULES CONTENTS PROMPT_DIR ID MESSAGE MODE LSN\n");
    return 2;
  }
  Log quiet;
  quiet.level = -1;
  LanguageTable languages;
  const int32_t id = std::atoi(argv[4]);
  const int32_t mode = std::atoi(argv[6]);
  if (!tts_load_language(quiet, languages, argv[1], argv[2], id, mode)) {
    std::fprintf(stderr, "replay_plan: the pack did not load\n");
    return 1;
  }
  PromptList list;
  {
    Request request(quiet, languages, argv[5], id, mode, argv[7]);
    request.translate(&list);
  }
  for (const std::string& prompt : list) {
    const std::string file = names ? tts_prompt_base_name(prompt) : tts_find_prompt_file(prompt, argv[3]);
    std::printf("%s\n", file.empty() ? "-" : file.c_str());
  }
  return 0;
}

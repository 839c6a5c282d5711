// quorva-tts: one request per process. Everything is in the driver library; the entry here
// only answers --version and --help given alone, for an operator at a shell. The C++
// allocations come from the run's arena.
#include <cstdio>
#include <cstring>

#include "driver/run.h"
#include "driver/run_arena_operators.h"

namespace {

// The usage --help prints: the eight arguments, in their order.
constexpr const char USAGE[] =
    "Usage: quorva-tts CONFIG_DIR LANGUAGE_ID MESSAGE MODE LANGUAGE_SYSTEM_NAME PAGE_NAME "
    "PAGE_TYPE URL_PREFIX\n"
    "       quorva-tts --help | --version\n"
    "Speaks one structured announcement into a WAV file and writes an HTML or VoiceXML page\n"
    "that points to it.\n"
    "\n"
    "  CONFIG_DIR            directory of tts_quorva.cfg and the pack's rules and contents\n"
    "  LANGUAGE_ID           the configuration's id\n"
    "  MESSAGE               the message to speak, at most 500 characters\n"
    "  MODE                  0 prompts with a pause after every digit, 1 texts, other:\n"
    "                        prompts without pauses\n"
    "  LANGUAGE_SYSTEM_NAME  es-mx, or a locale for the currency words (en-uk ...)\n"
    "  PAGE_NAME             file name of the result page in res_dir\n"
    "  PAGE_TYPE             HTML or VXML\n"
    "  URL_PREFIX            start of the sound's URL: empty, http://... or https://...\n"
    "\n"
    "Exit status 1: the result page was written; 0: the run stopped earlier.\n"
    "See quorva-tts(1) and tts_quorva.cfg(5).\n";

}  // namespace

int main(int argc, char** argv) {
  // Only with exactly one argument: any other count is a request run, whatever it holds.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    // QUORVA_VERSION is the project's version, set by the build.
    std::printf("quorva-tts %s\n", QUORVA_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(USAGE, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  return tts_main(argc, argv);
}

// quorva-langpack check RULES [CONTENTS]: the pack author's lint. Loads the files with the
// system's own reader, reports every warning and error it logs with its file and line (on
// stderr), then lists the rules as the engine will try them (on stdout).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pack_build/check_pack.h"
#include "pack_build/pack_coverage.h"
#include "platform/platform.h"
#include "tools/cmd_line.h"
#include "tools/commands.h"

namespace {

// Turns the command line into CheckOptions and then takes one of two routes: a lone directory
// operand goes to the whole-pack check, and anything else is loaded as a rules file with an
// optional contents file. The steps in cmd_check depend on their order, because the default mode
// is worked out from the operand count only after the directory case has returned. Messages and
// listing use separate streams, so the listing can be redirected alone.
constexpr const char* USAGE =
    "usage: quorva-langpack check [--plain] [--id N] [--mode N] [--quiet] RULES [CONTENTS]\n"
    "       quorva-langpack check PACK\n"
    "\n"
    "Loads a rules file (and, in mode 1, a contents file) as the system does and reports every\n"
    "warning and error as FILE:LINE: MESSAGE on stderr, then lists the rules in selection order\n"
    "with their slots and items, and which one is the DEFAULT rule.\n"
    "\n"
    "  --plain       the files are plain text (default: the stored, scrambled form)\n"
    "  --id N        the language identifier to load as (default 1)\n"
    "  --mode N      the request mode (default 1 with CONTENTS, 0 without); only mode 1\n"
    "                reads CONTENTS\n"
    "  --quiet, -q   report problems only, without the listing\n"
    "  --help, -h    print this help\n"
    "\n"
    "Exit status: 0 when nothing was rejected, 1 when a line or the load was, 2 on bad usage.\n"
    "\n"
    "With PACK, a directory: PACK is a built pack directory (with pack.cfg) or pack sources\n"
    "(with rules.txt). Besides the messages above, lists every prompt that the rules or the\n"
    "verbalisers can emit and the pack has no recording for, every recording nothing uses and\n"
    "every rule recording without a contents entry. Exit status 1 when something is missing.\n";

}  // namespace

int cmd_check(int argc, char** argv) {
  CheckOptions options;
  bool plain = false;
  bool quiet = false;
  bool mode_given = false;
  // mode_given is needed because a stored mode of 0 could be either the untouched value or an
  // explicit --mode 0.
  const CmdSpec spec{"check",
                     USAGE,
                     {cmd_flag("plain", 0, &plain), cmd_flag("quiet", 'q', &quiet),
                      cmd_number("id", INT32_MIN, INT32_MAX, &options.id),
                      cmd_number("mode", INT32_MIN, INT32_MAX, &options.mode, &mode_given)},
                     1,
                     2};
  std::vector<std::string> files;
  if (int status = 0; !cmd_parse(argc, argv, spec, &files, &status)) return status;
  if (plain) options.form = PackFileForm::PLAIN;
  options.rules_path = files[0];
  if (files.size() == 2) options.contents_path = files[1];
  // Only the path is passed on here, and the directory check's result becomes the exit status.
  if (files.size() == 1 && plat_is_directory(options.rules_path)) {
    // A whole pack directory: its files, and its recordings against what can be emitted.
    return pack_check_directory(options.rules_path);
  }
  // With RULES CONTENTS the mode becomes 1, with RULES alone 0; an explicit --mode 0 with both
  // files stays 0.
  if (!mode_given) options.mode = files.size() == 2 ? 1 : 0;
  // Reached by "--mode 1 RULES": exits with status 2 before anything is loaded.
  if (options.mode == 1 && files.size() < 2) {
    return cmd_usage_error(spec, "mode 1 needs a CONTENTS file");
  }

  const CheckResult result = check_load(options);
  check_print_notes(result, stderr);
  if (!quiet && result.loaded) {
    check_print_rules(result.languages, options.id, options.mode == 1, stdout);
  }
  // Independent of --quiet and of whether the listing was printed: a load that succeeded still
  // gives 1 if something was rejected.
  return check_rejected(result) ? 1 : 0;
}

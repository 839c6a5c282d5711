// quorva-langpack check RULES [CONTENTS]: the pack author's lint. Loads the files with the
// system's own reader, reports every warning and error it logs with its file and line (on
// stderr), then lists the rules as the engine will try them (on stdout).
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/text.h"
#include "tools/check_pack.h"
#include "tools/commands.h"
#include "tools/pack_coverage.h"

namespace {

constexpr const char* USAGE =
    "usage: quorva-langpack check RULES [CONTENTS] [--plain] [--id N] [--mode N] [--quiet]\n"
    "\n"
    "Loads a rules file (and, in mode 1, a contents file) as the system does and reports every\n"
    "warning and error as FILE:LINE: MESSAGE on stderr, then lists the rules in selection order\n"
    "with their slots and items, and which one is the DEFAULT rule.\n"
    "\n"
    "  --plain    the files are plain text (default: the stored, scrambled form)\n"
    "  --id N     the language identifier to load as (default 1)\n"
    "  --mode N   the request mode (default 1 with CONTENTS, 0 without); only mode 1 reads\n"
    "             CONTENTS\n"
    "  --quiet    report problems only, without the listing\n"
    "\n"
    "Exit status: 0 when nothing was rejected, 1 when a line or the load was, 2 on bad usage.\n"
    "\n"
    "quorva-langpack check PACK: PACK is a built pack directory (with pack.cfg) or pack sources\n"
    "(with rules.txt). Besides the messages above, lists every prompt that the rules or the\n"
    "verbalisers can emit and the pack has no recording for, every recording nothing uses and\n"
    "every rule recording without a contents entry. Exit status 1 when something is missing.\n";

// A whole decimal number with an optional sign.
bool parse_int(const char* text, int32_t* value) {
  size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (text[i] == '\0') return false;
  for (; text[i]; ++i) {
    if (!text_is_digit(static_cast<unsigned char>(text[i]))) return false;
  }
  *value = text_to_int(text);
  return true;
}

int usage_error(const char* what, const char* arg) {
  std::fprintf(stderr, "quorva-langpack check: %s%s%s%s\n", what, arg ? " '" : "", arg ? arg : "",
               arg ? "'" : "");
  std::fputs(USAGE, stderr);
  return 2;
}

}  // namespace

int cmd_check(int argc, char** argv) {
  CheckOptions options;
  bool quiet = false;
  bool mode_given = false;
  int operands = 0;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      std::fputs(USAGE, stdout);
      return 0;
    }
    if (!std::strcmp(a, "--plain")) {
      options.form = PackFileForm::PLAIN;
    } else if (!std::strcmp(a, "--quiet") || !std::strcmp(a, "-q")) {
      quiet = true;
    } else if (!std::strcmp(a, "--id") || !std::strcmp(a, "--mode")) {
      const bool is_id = a[2] == 'i';
      if (i + 1 == argc) return usage_error("missing number after", a);
      if (!parse_int(argv[++i], is_id ? &options.id : &options.mode)) {
        return usage_error("not a number:", argv[i]);
      }
      mode_given |= !is_id;
    } else if (a[0] == '-' && a[1] != '\0') {
      return usage_error("unknown option", a);
    } else if (operands == 0) {
      options.rules_path = a;
      ++operands;
    } else if (operands == 1) {
      options.contents_path = a;
      ++operands;
    } else {
      return usage_error("too many files:", a);
    }
  }
  if (operands == 0) return usage_error("no RULES file given", nullptr);
  if (operands == 1 && plat_is_directory(options.rules_path)) {
    // A whole pack directory: its files, and its recordings against what can be emitted.
    return pack_check_directory(options.rules_path);
  }
  if (!mode_given) options.mode = operands == 2 ? 1 : 0;
  if (options.mode == 1 && operands < 2) return usage_error("mode 1 needs a CONTENTS file", nullptr);

  const CheckResult result = check_load(options);
  check_print_notes(result, stderr);
  if (!quiet && result.loaded) check_print_rules(options.id, options.mode == 1, stdout);
  return check_rejected(result) ? 1 : 0;
}

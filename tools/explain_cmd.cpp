// quorva-langpack explain CONFIG_DIR MESSAGE [--mode N] [--lsn NAME] [--transcripts FILE]:
// what a message will say. The explain library runs the system's own engine and prompt loader
// on the configured pack; this command prints what it found.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "explain/explain.h"
#include "langpack/language_table.h"
#include "pack_build/check_pack.h"
#include "pack_build/pack_util.h"
#include "tools/cmd_line.h"
#include "tools/commands.h"

namespace {

// Runs one message through a configured pack and prints the outcome as a report. Control goes from
// parse to loading the pack, then to explain_message, and last to print, which reads the finished
// Explanation together with the pack it came from. Loading and explaining happen while console
// output is diverted, and printing happens after that has ended, so stdout carries just the
// report.
constexpr const char* USAGE =
    "usage: quorva-langpack explain CONFIG_DIR MESSAGE [--mode N] [--lsn NAME]\n"
    "                               [--transcripts FILE]\n"
    "\n"
    "Reads tts_quorva.cfg in CONFIG_DIR, loads its language pack and translates MESSAGE as\n"
    "quorva-tts would (mode N, default 0; language system name NAME, default es-mx). Prints\n"
    "the selected rule, the word given to each slot with its type, and each prompt with the\n"
    "file the loader reads (or MISSING), its duration and its text (from FILE, lines\n"
    "PROMPT<TAB>text, or the pack's contents), then every warning and error logged. The\n"
    "system's own console lines go to stderr. Exit status 0 when the message gives prompts,\n"
    "1 when it does not, 2 on bad usage.\n"
    "\n"
    "  --mode N            the request mode (default 0)\n"
    "  --lsn NAME          the language system name (default es-mx)\n"
    "  --transcripts FILE  the Spanish text of each prompt\n"
    "  --help, -h          print this help\n"
    "\n"
    "Put -- before a MESSAGE that starts with \"-\".\n";

struct Options {
  std::string config_dir;
  std::string message;
  int32_t mode = 0;
  std::string lsn = "es-mx";
  std::string transcripts;
};

// False when the command is to end at once with *status (help, or bad usage).
bool parse(int argc, char** argv, Options* o, int* status) {
  // Exactly two operands are required, which makes both index accesses below valid. A MESSAGE with
  // spaces must therefore be quoted in the shell, or its words count as extra operands and the
  // command ends with status 2.
  const CmdSpec spec{"explain",
                     USAGE,
                     {cmd_number("mode", INT32_MIN, INT32_MAX, &o->mode), cmd_text("lsn", &o->lsn),
                      cmd_text("transcripts", &o->transcripts)},
                     2,
                     2};
  std::vector<std::string> operands;
  if (!cmd_parse(argc, argv, spec, &operands, status)) return false;
  o->config_dir = operands[0];
  o->message = operands[1];
  return true;
}

// Prints in the order the message was handled: request, rule, slot words, prompts, total, log. The
// pack must be the one that produced ex, since the rule is looked up in it again by index.
void print(const Options& opt, const ExplainPack& pack, const Explanation& ex) {
  std::printf("message: %s\n", opt.message.c_str());
  std::printf("mode %d, language system name %s, prompt directory %s\n", opt.mode,
              opt.lsn.c_str(), pack.prompt_dir.c_str());
  if (!ex.translated) {
    std::printf("no prompts: the message is not translated\n");
  } else {
    const RuleList& rules = tts_get_rules(pack.languages, pack.id);
    // A negative index means there is no rule to show; slots and prompts are still printed.
    if (ex.rule_index >= 0) {
      const Rule& rule = rules[static_cast<size_t>(ex.rule_index)];
      std::string line = rule.name;
      for (const VariableSlot& slot : rule.slots) line += " " + check_format_slot(slot);
      std::printf("rule: %s : %s%s\n", line.c_str(), check_format_items(rule).c_str(),
                  ex.default_rule ? "   (no rule matched: DEFAULT)" : "");
    }
    // Slots are numbered from 1, so index 0 prints as #1.
    for (size_t i = 0; i < ex.slots.size(); ++i) {
      std::printf("  #%zu %s \"%s\"\n", i + 1, ex.slots[i].tag.c_str(), ex.slots[i].word.c_str());
    }
    std::printf("prompts: %zu\n", ex.prompts.size());
    for (size_t i = 0; i < ex.prompts.size(); ++i) {
      const ExplainedPrompt& p = ex.prompts[i];
      // The dash stays for a prompt without a file, which has no duration to show; a found one of
      // 1.25 seconds prints as "1.250 s".
      char seconds[32] = "-";
      if (!p.file.empty()) std::snprintf(seconds, sizeof seconds, "%.3f s", p.seconds);
      std::printf("  %3zu  %-32s %-26s %-9s %s\n", i + 1, p.entry.c_str(),
                  p.file.empty() ? "MISSING" : p.file.c_str(), seconds, p.text.c_str());
    }
    std::printf("total: %.3f s of sound", ex.seconds);
    if (ex.missing) std::printf(", %zu prompts missing", ex.missing);
    std::printf("\n");
  }
  // Outside the branch above, so an untranslated message still shows what was logged, often the
  // only clue to the reason.
  for (const LoggedLine& l : ex.lines) std::printf("logged: %s\n", l.text.c_str());
}

}  // namespace

int cmd_explain(int argc, char** argv) {
  Options opt;
  if (int status = 0; !parse(argc, argv, &opt, &status)) return status;
  RunContext run;
  ExplainPack pack;
  Explanation ex;
  {
    // The system's console lines (log, configuration) go to stderr; stdout is the explanation.
    ConsoleToStderr guard;
    std::string err;
    // Statuses gathered while loading are logged before the result is tested, so a failed load
    // reports them as well as err.
    Statuses loading;
    const bool loaded = explain_load_pack(run, opt.config_dir, opt.mode, &pack, &err, nullptr,
                                          false, &loading);
    log_statuses(run.log, loading);
    // The transcripts are read only after a successful load, because they go into the loaded pack.
    // Either failure leaves its reason in err and ends with status 1 before the message is
    // explained.
    if (!loaded ||
        (!opt.transcripts.empty() &&
         !explain_read_transcripts(opt.transcripts, &pack.transcripts, &err))) {
      std::fprintf(stderr, "quorva-langpack explain: %s\n", err.c_str());
      return 1;
    }
    ex = explain_message(pack, opt.message, opt.lsn);
  }
  // Must stay outside the block above: while the guard lives, this output would go to stderr too.
  print(opt, pack, ex);
  // Missing recordings do not change the status: a translated message with some prompts marked
  // MISSING still returns 0.
  return ex.translated ? 0 : 1;
}

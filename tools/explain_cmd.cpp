// quorva-langpack explain CONFIG_DIR MESSAGE [--mode N] [--lsn NAME]: what a message will say.
// Runs the system's own engine with the configured pack and prints the selected rule, the word
// each slot got, and every prompt with the file the loader would read and its duration.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "audio/dat_name.h"
#include "audio/prompt_loader.h"
#include "config/cfg.h"
#include "config/log.h"
#include "config/settings.h"
#include "engine/request.h"
#include "langpack/language_reader.h"
#include "langpack/language_table.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "tools/check_pack.h"
#include "tools/cmd_line.h"
#include "tools/commands.h"
#include "tools/pack_layout.h"
#include "tools/pack_util.h"
#include "tools/recording.h"

namespace {

constexpr const char* USAGE =
    "usage: quorva-langpack explain CONFIG_DIR MESSAGE [--mode N] [--lsn NAME]\n"
    "\n"
    "Reads tts_quorva.cfg in CONFIG_DIR, loads its language pack and translates MESSAGE as\n"
    "quorva-tts would (mode N, default 0; language system name NAME, default es-mx). Prints\n"
    "the selected rule, the word given to each slot with its type, and each prompt with the\n"
    "file the loader would read (or MISSING) and its duration. The system's own messages go\n"
    "to stderr. Exit status 0 when the message gives prompts, 1 when it does not, 2 on bad\n"
    "usage.\n"
    "\n"
    "  --mode N      the request mode (default 0)\n"
    "  --lsn NAME    the language system name (default es-mx)\n"
    "  --help, -h    print this help\n"
    "\n"
    "Put -- before a MESSAGE that starts with \"-\".\n";

struct Options {
  std::string config_dir;
  std::string message;
  int32_t mode = 0;
  std::string lsn = "es-mx";
};

// False when the command is to end at once with *status (help, or bad usage).
bool parse(int argc, char** argv, Options* o, int* status) {
  const CmdSpec spec{"explain",
                     USAGE,
                     {cmd_number("mode", INT32_MIN, INT32_MAX, &o->mode), cmd_text("lsn", &o->lsn)},
                     2,
                     2};
  std::vector<std::string> operands;
  if (!cmd_parse(argc, argv, spec, &operands, status)) return false;
  o->config_dir = operands[0];
  o->message = operands[1];
  return true;
}

std::string rule_line(const Rule& rule) {
  std::string s = rule.name;
  for (const VariableSlot& slot : rule.slots) s += " " + check_format_slot(slot);
  return s + " : " + check_format_items(rule);
}

struct PromptFile {
  std::string file;  // relative to the prompt directory; empty when missing
  double seconds = 0.0;
};

// The file the loader would read for an entry, tried in the loader's order.
PromptFile find_prompt_file(const std::string& entry, const std::string& prompt_dir) {
  const std::string base = tts_prompt_base_name(entry);
  PromptFile pf;
  std::error_code ec;
  std::string candidates[2];
  if (base.size() < DAT_NAME_LIMIT) candidates[0] = *tts_dat_name(base) + ".dat";
  candidates[1] = base + ".raw";
  for (const std::string& c : candidates) {
    if (c.empty() || base.empty() || base.find('/') != std::string::npos) continue;
    const std::filesystem::path p = std::filesystem::path(prompt_dir) / c;
    if (!std::filesystem::is_regular_file(p, ec)) continue;
    const auto size = static_cast<long long>(std::filesystem::file_size(p, ec));
    pf.file = c;
    const long long kept = size > static_cast<long long>(PROMPT_TAIL_CUT) ? size - PROMPT_TAIL_CUT : 0;
    pf.seconds = static_cast<double>(kept) / PROMPT_RATE;
    return pf;
  }
  return pf;
}

// The configuration cache and the language table are released on every way out.
struct ReleaseOnExit {
  ~ReleaseOnExit() {
    tts_clear_languages();
    tts_release_cfg();
  }
};

std::optional<std::string> key(const char* name) {
  std::optional<std::string> v = tts_get_cfg_param(name);
  if (!v) std::fprintf(stderr, "quorva-langpack explain: the configuration has no key '%s'\n", name);
  return v;
}

}  // namespace

int cmd_explain(int argc, char** argv) {
  Options opt;
  if (int status = 0; !parse(argc, argv, &opt, &status)) return status;

  ReleaseOnExit release;
  PromptList list;
  std::optional<Request> request;
  std::string prompt_dir;
  int32_t id = 0;
  {
    // The system's console lines (log, configuration) go to stderr; stdout is the explanation.
    ConsoleToStderr guard;
    g_settings.config_dir = opt.config_dir;
    g_settings.log_level = TTS_LL_WARN;
    const auto id_text = key("id");
    if (!id_text) return 1;
    const auto code = key("code");
    const auto lpdat = key("lpdat");
    const auto rules = key("rules");
    const auto contents = key("contents");
    if (!code || !lpdat || !rules || !contents) return 1;
    id = text_to_int(*id_text);
    std::string root = *lpdat;
    plat_add_separator(&root);
    prompt_dir = plat_native_path(root + *code + "_" + *id_text + "_bin" + PATH_SEP);
    if (!tts_load_language(g_settings.config_dir + *rules, g_settings.config_dir + *contents, id,
                           opt.mode)) {
      std::fprintf(stderr, "quorva-langpack explain: the language pack does not load\n");
      return 1;
    }
    request.emplace(opt.message, id, opt.mode, opt.lsn);
    // The pack's vocabulary, as quorva-tts reads it.
    if (const auto vocabulary = tts_get_cfg_param(VOCABULARY_KEY)) {
      tts_vocabulary_from_name(*vocabulary, &request->vocabulary);
    }
    request->translate(&list);
  }

  std::printf("message: %s\n", opt.message.c_str());
  std::printf("mode %d, language system name %s, prompt directory %s\n", opt.mode,
              opt.lsn.c_str(), prompt_dir.c_str());
  const RuleList& rules = tts_get_rules(id);
  int status = 0;
  if (list.empty()) {
    std::printf("no prompts: the message is not translated (the reason is on stderr)\n");
    status = 1;
  } else {
    if (request->rule_index >= 0 && static_cast<size_t>(request->rule_index) < rules.size()) {
      std::printf("rule: %s\n", rule_line(rules[static_cast<size_t>(request->rule_index)]).c_str());
    }
    for (size_t i = 0; i < request->words.size(); ++i) {
      const MatchedWord& w = request->words[i];
      std::printf("  #%zu %s \"%s\"\n", i + 1,
                  check_format_slot(VariableSlot{w.type, w.variant}).c_str(), w.text.c_str());
    }
    double total = 0.0;
    size_t missing = 0;
    std::printf("prompts: %zu\n", list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const PromptFile pf = find_prompt_file(list[i], prompt_dir);
      if (pf.file.empty()) ++missing;
      total += pf.seconds;
      std::printf("  %3zu  %-32s %-26s %s\n", i + 1, list[i].c_str(),
                  pf.file.empty() ? "MISSING" : pf.file.c_str(),
                  pf.file.empty() ? "-" : (std::to_string(pf.seconds).substr(0, 5) + " s").c_str());
    }
    std::printf("total: %.3f s of sound", total);
    if (missing) std::printf(", %zu prompts missing", missing);
    std::printf("\n");
  }
  return status;
}

// getopt_long driven by a subcommand's table of options.
#include "tools/cmd_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

#include "platform/text.h"

namespace {

// getopt_long's values for --help and for the option at index i of the table (OPTION_BASE + i):
// above every character value, so that they never meet a short option.
constexpr int HELP = 0x100;
constexpr int OPTION_BASE = HELP + 1;

std::string synopsis(const char* usage) {
  const char* nl = std::strchr(usage, '\n');
  return nl ? std::string(usage, nl) : std::string(usage);
}

std::string option_text(const CmdOption& o) {
  return std::string("--") + o.name;
}

// What getopt_long's '?' (unknown option, or a value given to a flag) or ':' (missing value)
// was about. optopt holds the option's value, or 0 for an unknown long option, whose text is
// then the argument just passed.
std::string getopt_error(const CmdSpec& spec, int c, int argc, char** argv) {
  std::string name;
  bool known = true;
  if (optopt >= OPTION_BASE && static_cast<size_t>(optopt - OPTION_BASE) < spec.options.size()) {
    name = option_text(spec.options[static_cast<size_t>(optopt - OPTION_BASE)]);
  } else if (optopt == HELP) {
    name = "--help";
  } else if (optopt != 0) {
    name = std::string("-") + static_cast<char>(optopt);
    known = false;  // a short option is refused only when unknown
  } else {
    name = optind > 0 && optind <= argc ? argv[optind - 1] : "?";
    known = false;
  }
  if (c == ':') return "missing value after " + name;
  if (known) return name + " takes no value";
  return "unknown option '" + name + "'";
}

// Sets the option from its value; false with *what saying why when the value is refused.
bool apply(const CmdOption& o, const char* value, std::string* what) {
  if (o.given) *o.given = true;
  if (o.flag) *o.flag = true;
  if (o.text) *o.text = value;
  if (o.number && !text_parse_int(value, o.lo, o.hi, o.number)) {
    *what = option_text(o) + " takes a whole number from " + std::to_string(o.lo) + " to " +
            std::to_string(o.hi) + ", not '" + value + "'";
    return false;
  }
  return true;
}

}  // namespace

int cmd_usage_error(const CmdSpec& spec, const std::string& what) {
  std::fprintf(stderr, "quorva-langpack %s: %s\n%s\n'quorva-langpack %s --help' tells more.\n",
               spec.name, what.c_str(), synopsis(spec.usage).c_str(), spec.name);
  return 2;
}

bool cmd_parse(int argc, char** argv, const CmdSpec& spec, std::vector<std::string>* operands,
               int* status) {
  std::vector<option> longs;
  // "-": operands come back in order as value 1, whatever POSIXLY_CORRECT says; ":": a
  // missing value is told apart from an unknown option.
  std::string shorts = "-:h";
  for (size_t i = 0; i < spec.options.size(); ++i) {
    const CmdOption& o = spec.options[i];
    const bool has_value = o.flag == nullptr;
    longs.push_back({o.name, has_value ? required_argument : no_argument, nullptr,
                     OPTION_BASE + static_cast<int>(i)});
    if (o.letter) shorts += std::string(1, o.letter) + (has_value ? ":" : "");
  }
  longs.push_back({"help", no_argument, nullptr, HELP});
  longs.push_back({nullptr, 0, nullptr, 0});

  operands->clear();
  optind = 0;  // a fresh scan: tests run several subcommands in one process
  opterr = 0;  // the errors are reported below, in this tool's words
  for (;;) {
    const int c = getopt_long(argc, argv, shorts.c_str(), longs.data(), nullptr);
    if (c == -1) break;
    if (c == 1) {
      operands->push_back(optarg);
      continue;
    }
    if (c == 'h' || c == HELP) {
      std::fputs(spec.usage, stdout);
      *status = 0;
      return false;
    }
    if (c == '?' || c == ':') {
      *status = cmd_usage_error(spec, getopt_error(spec, c, argc, argv));
      return false;
    }
    const CmdOption* o = nullptr;
    if (c >= OPTION_BASE) {
      o = &spec.options[static_cast<size_t>(c - OPTION_BASE)];
    } else {
      for (const CmdOption& candidate : spec.options) {
        if (candidate.letter == c) o = &candidate;
      }
    }
    std::string what;
    if (o == nullptr || !apply(*o, optarg, &what)) {
      *status = cmd_usage_error(spec, o ? what : "unknown option");
      return false;
    }
  }
  for (int i = optind; i < argc; ++i) operands->push_back(argv[i]);  // after "--"
  if (operands->size() < spec.min_operands) {
    *status = cmd_usage_error(spec, operands->empty() ? "missing operand" : "too few operands");
    return false;
  }
  if (spec.max_operands >= 0 && operands->size() > static_cast<size_t>(spec.max_operands)) {
    *status = cmd_usage_error(
        spec, "unexpected operand '" + (*operands)[static_cast<size_t>(spec.max_operands)] + "'");
    return false;
  }
  return true;
}

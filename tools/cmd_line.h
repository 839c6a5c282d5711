// The command-line parser shared by every quorva-langpack subcommand: getopt_long over a
// table of the subcommand's options, "--help" and "-h" for all, number options checked, and
// one way to report bad usage (a message, the synopsis, exit status 2).
//
// Options and operands may come in any order; "--" ends the options, so an operand may start
// with "-" after it. Long options may be abbreviated as long as the abbreviation is unique.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One option of a subcommand. Exactly one of flag, text and number is set.
struct CmdOption {
  const char* name;   // the long name, without "--"
  char letter = 0;    // a short form, or 0
  bool* flag = nullptr;
  std::string* text = nullptr;
  int32_t* number = nullptr;
  int32_t lo = 0;  // a number's range
  int32_t hi = 0;
  bool* given = nullptr;  // set when the option appears, if not null
};

inline CmdOption cmd_flag(const char* name, char letter, bool* flag) {
  return CmdOption{name, letter, flag, nullptr, nullptr, 0, 0, nullptr};
}
inline CmdOption cmd_text(const char* name, std::string* text) {
  return CmdOption{name, 0, nullptr, text, nullptr, 0, 0, nullptr};
}
inline CmdOption cmd_number(const char* name, int32_t lo, int32_t hi, int32_t* number,
                            bool* given = nullptr) {
  return CmdOption{name, 0, nullptr, nullptr, number, lo, hi, given};
}

// A subcommand's command line: its name, its whole help text (first line the synopsis,
// "usage: quorva-langpack NAME ..."), its options, and how many operands it takes (max_operands
// < 0: no upper bound).
struct CmdSpec {
  const char* name;
  const char* usage;
  std::vector<CmdOption> options;
  size_t min_operands = 0;
  int max_operands = -1;
};

// Parses argv (argv[0] the subcommand's name). True when the subcommand should run, with the
// operands in *operands in the order given. False when it should return *status at once: 0
// after "--help" printed the usage on stdout, 2 after a usage error was reported on stderr.
bool cmd_parse(int argc, char** argv, const CmdSpec& spec, std::vector<std::string>* operands,
               int* status);

// Reports a usage error found after parsing: "quorva-langpack NAME: WHAT", the synopsis and a
// pointer to --help, on stderr. Returns 2, the exit status for bad usage.
int cmd_usage_error(const CmdSpec& spec, const std::string& what);

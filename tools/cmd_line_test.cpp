// The subcommands' shared parser: options and operands in any order, "--", number checks, and
// what each kind of bad usage returns and says.
#include "tools/cmd_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs cmd_parse on a made-up subcommand with a flag, a ranged number, a text option and one or
// two operands. Each parse() call builds its own argument strings, spec and result, so cases share
// nothing except what the parser itself might keep between calls. Both output streams are captured
// around the call, so a test can check where a message went as well as what it said.
constexpr const char* USAGE = "usage: quorva-langpack demo [--fast] [--level N] [--name X] A [B]\n"
                              "\nmore help\n";

// The start values show an untouched field: no test passes level 5, and -1 is neither of the
// statuses cmd_parse hands back.
struct Parsed {
  bool ok = false;
  int status = -1;
  bool fast = false;
  int32_t level = 5;
  bool level_given = false;
  std::string name;
  std::vector<std::string> operands;
  std::string out;
  std::string err;
};

Parsed parse(std::vector<std::string> args) {
  Parsed p;
  // The options hold pointers into p, so p must keep its address until cmd_parse returns.
  const CmdSpec spec{"demo",
                     USAGE,
                     {cmd_flag("fast", 'f', &p.fast), cmd_number("level", 1, 9, &p.level, &p.level_given),
                      cmd_text("name", &p.name)},
                     1,
                     2};
  // The name goes in before any pointer is taken; inserting later could move the strings and leave
  // argv dangling.
  args.insert(args.begin(), "demo");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // The closing null is not counted in argc: {"a", "-f"} gives argc 3 and four pointers.
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  p.ok = cmd_parse(static_cast<int>(args.size()), argv.data(), spec, &p.operands, &p.status);
  p.out = testing::internal::GetCapturedStdout();
  p.err = testing::internal::GetCapturedStderr();
  return p;
}

TEST(CmdLine, OptionsAndOperandsInAnyOrder) {
  const Parsed p = parse({"a", "--level", "7", "-f", "b"});
  ASSERT_TRUE(p.ok) << p.err;
  EXPECT_EQ(p.operands, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(p.fast);
  EXPECT_EQ(p.level, 7);
  EXPECT_TRUE(p.level_given);
  EXPECT_EQ(p.out + p.err, "");

  const Parsed q = parse({"--level=3", "--name", "-x", "--fa", "a"});  // unique abbreviation
  ASSERT_TRUE(q.ok) << q.err;
  EXPECT_EQ(q.level, 3);
  EXPECT_EQ(q.name, "-x");
  EXPECT_TRUE(q.fast);

  const Parsed r = parse({"--", "-a", "--fast"});  // "--" ends the options
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(r.operands, (std::vector<std::string>{"-a", "--fast"}));
  EXPECT_FALSE(r.fast);
  EXPECT_FALSE(r.level_given);
  EXPECT_EQ(r.level, 5);

  // The scan starts afresh on every call.
  EXPECT_EQ(parse({"a", "-f"}).operands, std::vector<std::string>{"a"});
  EXPECT_EQ(parse({"x"}).operands, std::vector<std::string>{"x"});
}

TEST(CmdLine, HelpGoesToStdoutWithStatusZero) {
  for (const char* help : {"--help", "-h", "--he"}) {
    // The unknown option comes after the help option on purpose: help must win and leave stderr
    // empty.
    const Parsed p = parse({"a", help, "--bogus"});
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, USAGE);
    EXPECT_EQ(p.err, "");
  }
}

TEST(CmdLine, BadUsageSaysWhatAndReturnsTwo) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"a", "--level", "abc"}, "--level takes a whole number from 1 to 9, not 'abc'"},
      {{"a", "--level", "0"}, "--level takes a whole number from 1 to 9, not '0'"},
      {{"a", "--level", "10"}, "--level takes a whole number from 1 to 9, not '10'"},
      {{"a", "--level", ""}, "--level takes a whole number from 1 to 9, not ''"},
      {{"a", "--level", "4x"}, "--level takes a whole number from 1 to 9, not '4x'"},
      {{"a", "--level"}, "missing value after --level"},
      {{"a", "--fast=yes"}, "--fast takes no value"},
      {{"a", "--bogus"}, "unknown option '--bogus'"},
      {{"a", "--bogus=1"}, "unknown option '--bogus=1'"},
      {{"a", "-z"}, "unknown option '-z'"},
      {{}, "missing operand"},
      {{"--fast"}, "missing operand"},
      {{"a", "b", "c"}, "unexpected operand 'c'"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    // back() on an empty vector is undefined, and one case has no arguments.
    const std::string shown = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_FALSE(p.ok) << shown;
    EXPECT_EQ(p.status, 2) << shown;
    EXPECT_EQ(p.out, "") << shown;
    // All of stderr is compared, so an extra message, such as one from getopt_long itself, would
    // fail the case.
    EXPECT_EQ(p.err, std::string("quorva-langpack demo: ") + c.says +
                         "\nusage: quorva-langpack demo [--fast] [--level N] [--name X] A [B]\n"
                         "'quorva-langpack demo --help' tells more.\n")
        << shown;
  }
}

}  // namespace

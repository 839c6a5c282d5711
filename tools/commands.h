// The subcommands of quorva-langpack, the language-pack authors' tool. Each takes the
// arguments after its own name (argv[0] is the subcommand name) and returns the exit status.
#pragma once

int cmd_scramble(int argc, char** argv);
int cmd_unscramble(int argc, char** argv);
int cmd_check(int argc, char** argv);
int cmd_datname(int argc, char** argv);
int cmd_build(int argc, char** argv);
int cmd_explain(int argc, char** argv);

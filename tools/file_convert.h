// The shape shared by the subcommands that turn one language file into another form: the
// IN OUT arguments, reading IN whole, and writing OUT atomically, so that a failed run never
// leaves half a file behind.
#pragma once

#include <string>

// Turns the text of the file at in_path into *out; returns false (having said why on stderr)
// to leave OUT unwritten.
using FileConverter = bool (*)(const char* in_path, const std::string& in, std::string* out);

// Runs `quorva-langpack NAME IN OUT` with convert and returns its exit status: 0 when OUT is
// written (or for --help, which prints usage on stdout), 2 for wrong arguments (usage on
// stderr), 1 when IN cannot be read, convert refuses it, or OUT cannot be written.
int run_file_convert(int argc, char** argv, const char* name, const char* usage,
                     FileConverter convert);

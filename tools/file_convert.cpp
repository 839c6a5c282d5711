// The argument handling and file input and output of the one-file conversion subcommands.
#include "tools/file_convert.h"

#include <cstdio>
#include <string>
#include <vector>

#include "pack_build/pack_util.h"
#include "platform/platform.h"
#include "tools/cmd_line.h"

// Reads IN whole, passes its text to convert, and touches OUT only once convert has accepted it.
int run_file_convert(int argc, char** argv, const char* name, const char* usage,
                     FileConverter convert) {
  const CmdSpec spec{name, usage, {}, 2, 2};
  std::vector<std::string> files;
  // The indexing below relies on both paths being in files when cmd_parse returns true; otherwise
  // status is 0 for --help or 2 for wrong arguments.
  if (int status = 0; !cmd_parse(argc, argv, spec, &files, &status)) return status;
  const char* in_path = files[0].c_str();
  const char* out_path = files[1].c_str();
  std::string in, why;
  if (!pack_read_file(in_path, &in, &why)) {
    std::fprintf(stderr, "quorva-langpack %s: cannot read '%s': %s\n", name, in_path, why.c_str());
    return 1;
  }
  std::string out;
  // convert has already given its reason on stderr, so this message only adds which file was not
  // written.
  if (!convert(in_path, in, &out)) {
    std::fprintf(stderr, "quorva-langpack %s: '%s' not written\n", name, out_path);
    return 1;
  }
  // The explicit size keeps any NUL bytes in the result.
  if (!plat_write_file_atomic(out_path, out.data(), out.size())) {
    std::fprintf(stderr, "quorva-langpack %s: cannot write '%s'\n", name, out_path);
    return 1;
  }
  return 0;
}

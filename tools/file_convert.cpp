// The argument handling and file input and output of the one-file conversion subcommands.
#include "tools/file_convert.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"

int run_file_convert(int argc, char** argv, const char* name, const char* usage,
                     FileConverter convert) {
  if (argc >= 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc != 3 || (argv[1][0] == '-' && argv[1][1]) || (argv[2][0] == '-' && argv[2][1])) {
    std::fputs(usage, stderr);
    return 2;
  }
  std::string in;
  if (!plat_read_file(argv[1], &in)) {
    std::fprintf(stderr, "quorva-langpack %s: cannot read '%s'\n", name, argv[1]);
    return 1;
  }
  std::string out;
  if (!convert(argv[1], in, &out)) {
    std::fprintf(stderr, "quorva-langpack %s: '%s' not written\n", name, argv[2]);
    return 1;
  }
  if (!plat_write_file_atomic(argv[2], out.data(), out.size())) {
    std::fprintf(stderr, "quorva-langpack %s: cannot write '%s'\n", name, argv[2]);
    return 1;
  }
  return 0;
}

// quorva-langpack scramble IN OUT: writes the stored form of a plain rules or contents file.
// A byte that would not read back as written (some control characters and bytes above 127 at
// some positions) is refused with its place, since the system would read something else.
#include <cstdio>
#include <cstring>
#include <string>

#include "langpack/scramble.h"
#include "platform/platform.h"
#include "tools/commands.h"

namespace {

constexpr const char* USAGE =
    "usage: quorva-langpack scramble IN OUT\n"
    "\n"
    "Writes the stored (scrambled) form of the plain language file IN to OUT, line by line.\n"
    "Refuses, naming line and column, any byte that would not read back unchanged.\n";

// Reports every byte of the plain text that the stored form would not give back.
int report_unreadable_bytes(const char* path, const std::string& plain) {
  const std::string back = tts_unscramble_text(tts_scramble_text(plain));
  int faults = 0;
  int line = 1;
  size_t line_start = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (back[i] != plain[i]) {
      ++faults;
      std::fprintf(stderr, "%s:%d:%zu: byte 0x%02x would read back as 0x%02x\n", path, line,
                   i - line_start + 1, static_cast<unsigned char>(plain[i]),
                   static_cast<unsigned char>(back[i]));
    }
    if (plain[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return faults;
}

}  // namespace

int cmd_scramble(int argc, char** argv) {
  if (argc >= 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc != 3 || (argv[1][0] == '-' && argv[1][1]) || (argv[2][0] == '-' && argv[2][1])) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  std::string plain;
  if (!plat_read_file(argv[1], &plain)) {
    std::fprintf(stderr, "quorva-langpack scramble: cannot read '%s'\n", argv[1]);
    return 1;
  }
  if (report_unreadable_bytes(argv[1], plain) > 0) {
    std::fprintf(stderr, "quorva-langpack scramble: '%s' not written\n", argv[2]);
    return 1;
  }
  const std::string stored = tts_scramble_text(plain);
  if (!plat_write_file_atomic(argv[2], stored.data(), stored.size())) {
    std::fprintf(stderr, "quorva-langpack scramble: cannot write '%s'\n", argv[2]);
    return 1;
  }
  return 0;
}

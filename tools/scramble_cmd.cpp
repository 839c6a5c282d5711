// quorva-langpack scramble IN OUT: writes the stored form of a plain rules or contents file.
// A byte that would not read back as written (some control characters and bytes above 127 at
// some positions) is refused with its place, since the system would read something else.
#include <cstdio>
#include <string>

#include "langpack/scramble.h"
#include "tools/commands.h"
#include "tools/file_convert.h"

namespace {

constexpr const char* USAGE =
    "usage: quorva-langpack scramble IN OUT\n"
    "\n"
    "Writes the stored (scrambled) form of the plain language file IN to OUT, line by line.\n"
    "Refuses, naming line and column, any byte that would not read back unchanged.\n"
    "\n"
    "  --help, -h   print this help\n";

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

// The stored form, or false when some byte of the plain text would not come back from it.
bool scramble(const char* in_path, const std::string& plain, std::string* stored) {
  if (report_unreadable_bytes(in_path, plain) > 0) return false;
  *stored = tts_scramble_text(plain);
  return true;
}

}  // namespace

int cmd_scramble(int argc, char** argv) {
  return run_file_convert(argc, argv, "scramble", USAGE, scramble);
}

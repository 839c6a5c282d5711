// Messages of the language-pack reader and line parsers. Every message goes to the log like any
// other; a pack tool may in addition listen to them, told which file and line each came from,
// whatever the log threshold.
#pragma once

#include <string>

struct PackNote {
  int level = 0;
  std::string file;  // empty outside a load
  int line = 0;      // 1-based line of the file; 0 when the message is about the whole file
  std::string message;
};

using PackListener = void (*)(const PackNote& note, void* ctx);

// Installs (or, with nullptr, removes) the one listener.
void pack_set_listener(PackListener listener, void* ctx);

// The file and line the reader is examining; file nullptr when none. The text must outlive
// the position.
void pack_set_position(const std::string* file, int line);

// Logs through tts_log and tells the listener.
void pack_log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tells only the listener: for faults the system itself passes over in silence (a file without
// any section header), which a pack author still needs to hear about.
void pack_tell(int level, const char* message);

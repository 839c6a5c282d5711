// Messages of the language-pack reader and line parsers. Every message goes to the run's log like
// any other, or, for a caller that hands the reader a list of statuses (the run), there in
// order, to be logged once the load is done; a caller that hands the reader a list of notes (the
// pack tools) also gets each message back as a value, with the file and line it came from,
// whatever the log threshold.
#pragma once

#include <string>
#include <vector>

#include "config/log.h"
#include "config/status.h"

struct PackNote {
  int level = 0;
  std::string file;  // empty outside a load
  int line = 0;      // 1-based line of the file; 0 when the message is about the whole file
  std::string message;
};

using PackNotes = std::vector<PackNote>;

// Where one load's messages go: the statuses when there are some, else the log (none when log
// is nullptr), and the notes list when there is one.
class PackReport {
 public:
  explicit PackReport(Log* log, PackNotes* notes = nullptr, Statuses* statuses = nullptr)
      : log_(log), notes_(notes), statuses_(statuses) {}

  // The file and line being examined; the text must outlive the report's use of it.
  void at(const std::string* file, int line) {
    file_ = file;
    line_ = line;
  }

  // Logs through tts_vlog (or adds a status) and keeps a note.
  void log(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

  // A file that cannot be read: the message naming it, then the system's reason on a line of
  // its own when there is one (one status holding both).
  void fail(int level, const char* format, const std::string& file, const std::string& reason);

  // Keeps a note only: for faults the system itself passes over in silence (a file without
  // any section header), which a pack author still needs to hear about.
  void note(int level, const char* message);

  // True when the notes are kept: checks made only for the pack tools' sake are skipped
  // otherwise.
  bool keeps_notes() const { return notes_ != nullptr; }

  // The log the messages go to (nullptr: none), and the statuses that take them instead.
  Log* sink() const { return log_; }
  Statuses* statuses() const { return statuses_; }

 private:
  void keep(int level, std::string message);

  Log* log_;
  PackNotes* notes_;
  Statuses* statuses_;
  const std::string* file_ = nullptr;
  int line_ = 0;
};

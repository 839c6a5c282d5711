// The front end's budget: a fixed number of run slots shared by every CGI process of a site,
// and the room left in the sounds directory. A request that finds no slot, or the directory
// full, gets 503 with Retry-After instead of a run.
#pragma once

#include <cstdint>
#include <string>

namespace web {

// One run slot: an exclusive advisory lock on one of max_runs files "run-slot-N" in the state
// directory, held until the object is destroyed (or the process ends, killed or not) and by
// every process that inherits its descriptor (a run the slot was taken for).
class RunSlot {
 public:
  RunSlot() = default;
  ~RunSlot();
  RunSlot(const RunSlot&) = delete;
  RunSlot& operator=(const RunSlot&) = delete;

  // Takes the first free slot. A slot file that cannot be used (missing directory, a link, a
  // directory or another non-file at its name, no room to create it) is passed over and the
  // first such fault goes to *err ("run-slot-N: reason", or the directory's own reason), so a
  // broken slot hides none of the others. False when no slot was taken: *err then empty when
  // every slot is held, the fault otherwise.
  bool acquire(const std::string& state_dir, int max_runs, std::string* err);
  bool held() const { return fd_ >= 0; }
  int index() const { return index_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  int index_ = -1;
};

struct SoundsUsage {
  int64_t files = 0;
  int64_t bytes = 0;
};

// The generated sounds ("sound*.wav") in a directory: how many and how large together.
// False with *err when the directory cannot be read.
bool sounds_usage(const std::string& dir, SoundsUsage* out, std::string* err);

// The usage as counted at most `interval` seconds ago, from a record in the state directory
// (one per sounds directory); an older or missing record is counted anew and rewritten, by one
// process at a time: one that finds another counting takes the record it has. With interval 0
// (or no state directory) every call counts. False with *err when the directory cannot be read.
bool recent_sounds_usage(const std::string& state_dir, const std::string& dir, int interval,
                         SoundsUsage* out, std::string* err);
// Counts the directory anew and, with an interval, records the count for recent_sounds_usage.
bool recount_sounds_usage(const std::string& state_dir, const std::string& dir, int interval,
                          SoundsUsage* out, std::string* err);

// True when the usage leaves room for one more run.
bool sounds_have_room(const SoundsUsage& u, int64_t max_files, int64_t max_mb);

}  // namespace web

// The front end's budget: a fixed number of run slots shared by every CGI process of a site,
// and the room left in the sounds directory. A request that finds no slot, or the directory
// full, gets 503 with Retry-After instead of a run.
#pragma once

#include <cstdint>
#include <string>

namespace web {

// One run slot: an exclusive advisory lock on one of max_runs files "run-slot-N" in the state
// directory, held until the object is destroyed (or the process ends, killed or not).
class RunSlot {
 public:
  RunSlot() = default;
  ~RunSlot();
  RunSlot(const RunSlot&) = delete;
  RunSlot& operator=(const RunSlot&) = delete;

  // Takes the first free slot. False when every slot is held (*err empty) or a slot file
  // cannot be opened (*err says why).
  bool acquire(const std::string& state_dir, int max_runs, std::string* err);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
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

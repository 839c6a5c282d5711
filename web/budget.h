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

// True when the usage leaves room for one more run.
bool sounds_have_room(const SoundsUsage& u, int64_t max_files, int64_t max_mb);

}  // namespace web

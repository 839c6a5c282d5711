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
  void release();
  int index() const { return index_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  int index_ = -1;
};

struct SoundsUsage {
  int64_t files = 0;
  int64_t bytes = 0;
  int64_t oldest = 0;  // last write time of the oldest sound (0 when there is none)
};

// The generated sounds ("sound*.wav") in a directory: how many, how large together, the oldest.
// False with *err when the directory cannot be read.
bool sounds_usage(const std::string& dir, SoundsUsage* out, std::string* err);

// True when the usage leaves room for one more run.
bool sounds_have_room(const SoundsUsage& u, int64_t max_files, int64_t max_mb);

struct SoundsLimits {
  int64_t max_files = 0;
  int64_t max_mb = 0;
  int interval = 0;           // seconds between listings of the directory (0: every request)
  int32_t hold_minutes = 0;   // sounds younger than this are never deleted to make room
  int busy_retry_after = 0;   // seconds to wait when only runs in progress fill the budget
};

struct SoundsRoom {
  bool room = true;
  int retry_after = 0;  // when !room: seconds until a sound can go (the oldest passes hold)
  std::string note;     // for the error log: why the shared count was not used, if it was not
  // When not 0: the count is due for a listing, owed by this caller since that time
  // (sounds_relist), to be made once its answer is sent.
  int64_t relist_since = 0;
};

// The shared count of a sounds directory, kept in a record of the state directory ("FILES
// BYTES LISTED OLDEST" and each run slot's reservation "SLOT:BYTES"), read and rewritten under
// its lock: each run reserves the size of the sound it will write before it starts and puts
// the size written in the reservation's place when it ends; a listing of the directory, at
// most every `interval` seconds, corrects the count and keeps the reservations of the runs
// still going. So the sounds pass the limits by at most the one run that reached them. The
// listing is made without the record's lock, by one caller at a time once its answer is sent
// (sounds_relist): meanwhile the others decide with the count as kept, and the sounds written
// during the listing are counted on top of what it found.
//
// sounds_reserve decides whether the run of `slot` may write a sound of about `bytes` and, if
// so, reserves it. A full directory whose oldest sound is past hold is purged of the sounds past
// hold and listed again; when it is still full, retry_after is the time until its oldest sound
// passes hold. False with *err only when the record cannot be used (a fault of the state
// directory); a directory that cannot be read, or a record another process keeps locked, lets
// the run go (the run reports what it cannot write) with a note.
bool sounds_reserve(const std::string& state_dir, const std::string& dir, const SoundsLimits& lim,
                    int slot, int64_t bytes, int64_t now, SoundsRoom* out, std::string* err);
// The listing a reservation left owed since `since`: lists the directory and corrects the count
// with it, unless another caller took the listing over meanwhile. False with *err when the
// directory cannot be read or the record cannot be used.
bool sounds_relist(const std::string& state_dir, const std::string& dir, int64_t since,
                   std::string* err);
// After the run of `slot`: the sound it wrote (files 0 or 1) replaces its reservation.
bool sounds_commit(const std::string& state_dir, const std::string& dir, int slot, int64_t files,
                   int64_t bytes, std::string* err);

}  // namespace web

// What each implementation of the platform layer gives the parts they share
// (platform_common.cpp); not for the rest of the system.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/platform.h"

// The size the open file has now; false when the system cannot tell.
bool plat_open_file_size(PlatFile f, int64_t* size);

// The C runtime's local calendar breakdown of an epoch time; false when it has none.
bool plat_local_tm(int64_t epoch, std::tm* out);

// Tries at a free random temporary name before the atomic writer gives up.
constexpr int PLAT_TEMP_TRIES = 16;

// The most one appender waits for its turn at the log (a line's write takes microseconds; a
// turn held longer is someone else's lock, and the line is written without it).
constexpr int PLAT_APPEND_TURN_WAIT_MS = 200;

// The reason a rename gives when its directory stayed locked for wait_ms.
std::string plat_locked_reason(int wait_ms);

// A new random name for the atomic writer's temporary file beside the file `name` (the last
// component of the target's path): PLAT_TEMP_PREFIX, 16 random hexadecimal digits and the
// target's extension (one of more than 16 characters is not carried over). Faults (when given)
// may fix the number.
std::string plat_temp_name(const std::string& name, PlatWriteFaults* faults = nullptr);

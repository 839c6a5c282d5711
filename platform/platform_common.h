// What each implementation of the platform layer gives the parts they share
// (platform_common.cpp); not for the rest of the system.
#pragma once

#include <cstdint>
#include <ctime>

// The C runtime's local calendar breakdown of an epoch time; false when it has none.
bool plat_local_tm(int64_t epoch, std::tm* out);

// Fixed limits of the command line and of the paths a run builds.
#pragma once

#include "config/settings.h"  // RUN_DEFAULT_WWWROOT

constexpr int RUN_ARG_COUNT = 9;             // program path and eight arguments
constexpr size_t RUN_PATH_LIMIT = 2560;      // paths hold fewer characters than this
constexpr size_t RUN_CONFIG_DIR_MAX = 2560;  // argument 1, at most
constexpr size_t RUN_MESSAGE_MAX = 500;      // argument 3, at most
constexpr size_t RUN_LSN_MAX = 100;          // argument 5, at most
constexpr size_t RUN_PAGE_NAME_MAX = 508;    // argument 6, at most
constexpr size_t RUN_PAGE_TYPE_MAX = 511;    // argument 7, at most
constexpr size_t RUN_URL_PREFIX_MAX = 2560;  // argument 8, at most
constexpr size_t RUN_WWWROOT_MAX = 2560;     // key wwwroot, at most
constexpr size_t RUN_LPDAT_MAX = 2559;       // key lpdat, at most
constexpr size_t RUN_SOUND_NAME_SKIP = 6;    // the sound name takes argument 6 from here on

// Fixed limits of the web front end: what a request may carry before any run starts. The
// message and language-system-name limits are the engine's and the process's own.
#pragma once

#include <cstddef>

#include "driver/run_limits.h"
#include "engine/limits.h"

namespace web {

// The engine takes a message of at most this many bytes once trimmed and its white space made
// single spaces; the form refuses a longer one before any run.
constexpr size_t WEB_MESSAGE_MAX = MESSAGE_LIMIT;
constexpr size_t WEB_LSN_MAX = RUN_LSN_MAX;  // language system name, at most
constexpr size_t WEB_MODE_DIGITS_MAX = 9;    // a mode of up to nine digits always fits 32 bits
constexpr size_t WEB_BODY_MAX = 8192;        // a form body (or query) longer than this is refused
constexpr int WEB_RUN_TIMEOUT_SECONDS = 30;  // a run that takes longer is stopped
constexpr size_t WEB_CONSOLE_MAX = 65536;    // console output of a run kept for the answer
constexpr size_t WEB_STATUSES_MAX = 65536;   // status channel lines of a run kept for the answer
constexpr size_t WEB_CONFIG_FILE_MAX = 16384;  // the front end's configuration file, at most
constexpr int WEB_COUNT_LOCK_WAIT_MS = 2000;   // the longest wait for the sounds count's lock
// A listing of the sounds owed for this long is taken over by the next caller (its owner died).
constexpr int WEB_COUNT_LISTING_OWED_SECONDS = 60;

}  // namespace web

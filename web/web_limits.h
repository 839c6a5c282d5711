// Fixed limits of the web front end: what a request may carry before any run starts.
#pragma once

#include <cstddef>

namespace web {

constexpr size_t WEB_MESSAGE_MAX = 500;    // the process takes a message of at most this many bytes
constexpr size_t WEB_LSN_MAX = 100;        // language system name, at most
constexpr size_t WEB_MODE_DIGITS_MAX = 9;  // a mode of up to nine digits always fits 32 bits
constexpr size_t WEB_BODY_MAX = 8192;      // a form body (or query) longer than this is refused
constexpr int WEB_RUN_TIMEOUT_SECONDS = 30;  // a run that takes longer is stopped

}  // namespace web

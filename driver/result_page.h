// The HTML or VXML page left for the caller: the sound's URL when a sound was made, a failure
// text otherwise.
#pragma once

#include <string>

#include "config/run_context.h"
#include "config/status.h"

// Writes the page (atomically) with the run's settings. False when the page could not be
// written. A page type of no known kind (a failed HTML page is written) and a failed write, with
// the system's reason, go to *statuses, or to the run's log when statuses is null.
bool tts_write_result_page(RunContext& run, const std::string& sound_path,
                           const std::string& page_path, const std::string& page_type,
                           bool generated, Statuses* statuses = nullptr);

// Turns every "\" into "/" in place; returns the length.
size_t tts_url_slashes(std::string* text);

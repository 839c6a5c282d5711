// The HTML or VXML page left for the caller: the sound's URL when a sound was made, a failure
// text otherwise.
#pragma once

#include <string>

#include "config/run_context.h"

// Writes the page (atomically) with the run's settings. False when the page could not be
// written; the reason is logged.
bool tts_write_result_page(RunContext& run, const std::string& sound_path,
                           const std::string& page_path, const std::string& page_type,
                           bool generated);

// Turns every "\" into "/" in place; returns the length.
size_t tts_url_slashes(std::string* text);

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

// The sound's URL as a page of the kind gives it, its escapes undone: the URL prefix, then the
// sound path below wwwroot. A VoiceXML page also percent-encodes the prefix's bytes of 128 and
// above, which an HTML page keeps. A caller that named the sound knows its link without
// reading the page.
std::string tts_page_sound_url(const RunSettings& s, const std::string& sound_path, bool vxml);

// Turns every "\" into "/" in place; returns the length.
size_t tts_url_slashes(std::string* text);

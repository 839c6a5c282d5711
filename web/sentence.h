// The announcement as one sentence, as the caller will hear it: the Spanish text of every
// prompt that is in the sound, in order, without the pauses.
#pragma once

#include <string>
#include <string_view>

#include "explain/explain.h"

namespace web {

// How a transcript's "{silence MS}" (a pause, not words) begins.
constexpr std::string_view SILENCE_PREFIX = "{silence ";

// In mode 1 (texts instead of sound) every prompt's text is joined. "" when there is no text.
std::string spoken_sentence(const Explanation& ex, bool text_mode);

}  // namespace web

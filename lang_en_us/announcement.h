// The US English mailbox summary: "you have two new messages, one of which is urgent, and three
// saved messages", "you have one new message", "you have no messages"; then the faxes and the
// recorded calls, each phrase with its own "you have". An urgent count above the new count is
// left out.
#pragma once

#include <cstdint>
#include <string>

#include "engine/verbalisers.h"

namespace en_us {

// Replaces *text with the summary of the counts, in field order; the same in every mode.
void say_announcement(int32_t mode, int32_t variant, std::string* text,
                      const int32_t counts[ANNOUNCEMENT_COUNTS], int32_t vocabulary);

}  // namespace en_us

// Input normalisation: the message is trimmed and its inner white space made into spaces
// before any other step sees it.
#pragma once

#include <string>
#include <string_view>

#include "config/log.h"
#include "config/status.h"

// The input without leading and trailing white space, every inner white-space character
// replaced by one space (runs are kept). An input longer than CLEAR_STRING_LIMIT is logged
// and gives the empty text.
std::string clear_string(Log& log, std::string_view input, Statuses* statuses = nullptr);

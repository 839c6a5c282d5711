// Quoted parts of a message travel as numbered placeholders ("<<0>>", "<<1>>", ...), so that a
// quoted text is one word whatever it holds and can never select a rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/log.h"
#include "config/status.h"

// The text with every quoted part replaced by its placeholder; the literals (doubled quotes
// reduced to one) are appended to *literals in order. Nothing when the text holds "<<" or
// ">>" or an odd number of double quotes (logged).
std::optional<std::string> encode_template(Log& log, std::string_view text,
                                           std::vector<std::string>* literals,
                                           Statuses* statuses = nullptr);

// The literal a placeholder word stands for (text around the placeholder is dropped), or the
// word itself when it holds no placeholder.
std::string_view decode_template(std::string_view word, const std::vector<std::string>& literals);

// Replaces the first occurrence of find in *buffer by replacement and gives buffer; the buffer
// is unchanged when find does not occur. A null buffer, or a view without data, is "missing":
// a line goes to standard output and the result is null.
std::string* strRstr(std::string* buffer, std::string_view find, std::string_view replacement);

// Rule selection: the first rule, in list order, whose name occurs in the encoded message;
// failing that the DEFAULT rule, with " DEFAULT" appended to the message.
#pragma once

#include <cstdint>

#include "engine/request.h"

// Index of the first rule of the request's language whose name occurs in request.message,
// or -1 (also, logged, when the language has no rules).
int32_t find_rule(const Request& request);

// Sets request->rule_index, falling back on the table's default_rule_index; false (logged)
// when no rule applies.
bool select_rule(Request* request);

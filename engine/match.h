// Rule matching: selection of the rule, then the slot-filling scan that gives the message's
// words, in order, to the rule's slots by their classes.
#pragma once

#include "engine/request.h"

// Selects the rule (with the DEFAULT fallback) and fills request->words, one record per slot.
// Words that fit no slot are logged and skipped; false (logged) when a slot stays unfilled.
bool match_rule(Request* request);

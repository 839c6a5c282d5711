// The state of one run: its settings, the configuration file's cache and the log. The entry
// makes one and hands it to the configuration reader, the log's callers, the result page and
// housekeeping; the pack's language table and the sound are the entry's too, beside it. The
// explain library reads a pack's configuration into the context its caller hands it.
#pragma once

#include "config/cfg.h"
#include "config/log.h"
#include "config/settings.h"

struct RunContext {
  RunSettings settings;
  CfgCache cfg;
  Log log;
};

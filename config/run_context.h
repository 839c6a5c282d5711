// The state of one run: its settings, the configuration file's cache and the log. The entry
// makes one and hands it to the configuration reader, the log's callers, the result page and
// housekeeping; the explain library makes one per pack it loads.
#pragma once

#include "config/cfg.h"
#include "config/log.h"
#include "config/settings.h"

struct RunContext {
  RunSettings settings;
  CfgCache cfg;
  Log log;
};

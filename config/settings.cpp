/*
 * Defines the settings object that the process shares, starting from member defaults.
 */
#include "config/settings.h"

// Initializers of globals in other files must not rely on it being constructed yet.
RunSettings g_settings;

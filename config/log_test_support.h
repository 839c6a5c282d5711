// Test support of the log: not part of the shipped interface.
#pragma once

#include <string>

// Lines are collected into *sink (in addition to the console) while it is set.
void tts_log_capture(std::string* sink);

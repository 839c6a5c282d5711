// RunSettings: a run's settings taken from the arguments and the configuration, filled once by
// the entry and read by the configuration reader, the result page and housekeeping.
#pragma once

#include <cstdint>
#include <string>

// Minutes sounds and pages are kept when the configuration's hold is missing or not above 0.
constexpr int32_t HOLD_DEFAULT_MINUTES = 5;

// The web root a configuration without the wwwroot key gets.
inline constexpr char RUN_DEFAULT_WWWROOT[] = "C:\\Inetpub\\wwwroot";

struct RunSettings {
  std::string config_dir;                      // argument 1; ends with a separator after the first lookup
  std::string url_prefix;                      // argument 8
  std::string wwwroot = RUN_DEFAULT_WWWROOT;    // key wwwroot
  std::string images_url;                      // key images_url: base URL of the page images
  int32_t hold = HOLD_DEFAULT_MINUTES;         // minutes
  int32_t hold_log = 5 * 1440;                 // minutes
  int32_t purge_interval = 0;                  // key purge_interval: least seconds between purges
  std::string log_dir;
  std::string res_dir;
  std::string lpsounds;
  std::string lpdat;
  std::string vocabulary;  // key vocabulary: the pack's prompt vocabulary; empty for the base one
  std::string code;        // key code: the pack's language code, which chooses its language
};

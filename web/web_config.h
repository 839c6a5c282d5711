// Where the front end finds the process, its configuration and the published pages: values
// the web server passes to the CGI in its environment.
#pragma once

#include <string>

namespace web {

struct WebConfig {
  std::string tts;               // QUORVA_TTS: path of quorva-tts
  std::string config_dir;        // QUORVA_CONFIG_DIR: argument 1 of every run
  std::string language_id;       // QUORVA_LANGUAGE_ID: argument 2, the pack's id
  std::string pages_url;         // QUORVA_PAGES_URL: URL of the page directory, ending in "/"
  std::string sound_url_prefix;  // QUORVA_SOUND_URL_PREFIX: argument 8 (may be empty)
};

// Reads the variables. False when one of the first four is missing or empty; *missing then
// names it. A pages URL without a final "/" is given one.
bool web_config_from_env(WebConfig* out, std::string* missing);

}  // namespace web

// Where the front end finds the process, its configuration and the published pages (values the
// web server passes to the CGI in its environment), and the front end's own budget, read from
// its configuration file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace web {

// The budget that keeps one visitor, or many, from filling the disk or the process table.
struct WebBudget {
  int max_runs = 4;                  // runs at the same time; a request beyond gets 503
  int64_t max_sound_files = 2000;    // generated sounds kept at most before new runs wait
  int64_t max_sound_mb = 200;        // and their total size, in MiB
  int retry_after = 5;               // seconds, the Retry-After of a 503
  int usage_interval = 0;            // seconds a count of the sounds serves (0: every request)
};

// A language pack the site speaks with: its name on the page, the configuration directory of
// its runs (argument 1), its language id (argument 2; "" reads the configuration's id key) and
// the Spanish text of its prompts (optional).
struct WebPack {
  std::string name;
  std::string config_dir;
  std::string language_id;
  std::string transcripts;
};

// The name of the environment's pack when the budget file gives none.
constexpr const char* DEFAULT_PACK_NAME = "es-mx";

struct WebConfig {
  std::string tts;               // QUORVA_TTS: path of quorva-tts
  std::string config_dir;        // QUORVA_CONFIG_DIR: argument 1 of every run
  std::string language_id;       // QUORVA_LANGUAGE_ID: argument 2, the pack's id
  std::string pages_url;         // QUORVA_PAGES_URL: URL of the page directory, ending in "/"
  std::string state_dir;         // QUORVA_STATE_DIR: the run-slot locks, private to the server
  std::string sound_url_prefix;  // QUORVA_SOUND_URL_PREFIX: argument 8 (may be empty)
  std::string web_config;        // QUORVA_WEB_CONFIG: the budget file (optional)
  std::string transcripts;       // key transcripts: Spanish text of each prompt (optional)
  std::string pack_name = DEFAULT_PACK_NAME;  // key pack_name: the environment's pack's name
  std::vector<WebPack> packs;    // keys pack: further packs, in the file's order
  WebBudget budget;
};

// The packs the site speaks with: the environment's first, then the budget file's.
std::vector<WebPack> site_packs(const WebConfig& cfg);

// Reads the variables. False when a required one is missing or empty; *missing then names it.
// A pages URL without a final "/" is given one.
bool web_config_from_env(WebConfig* out, std::string* missing);

// Reads the budget file's "key=value" lines ("#" lines and blank lines skipped) into *cfg:
// max_runs, max_sound_files, max_sound_mb, retry_after (whole numbers from 1 on), transcripts
// (a path), pack_name (the environment's pack's name), pack ("NAME CONFIG_DIR [TRANSCRIPTS]",
// one line per further pack; NAME of letters, digits, "-" and "_", not "all"); the keys of the
// web server (rate, burst, conn_per_client, worker_connections, request_seconds) are the site
// script's and are skipped here. False with *err naming the file and line of a bad or
// unknown key; the values read before it stay.
bool web_config_read_file(const std::string& path, WebConfig* cfg, std::string* err);

}  // namespace web

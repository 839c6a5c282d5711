// The front end's settings: the CGI environment and the budget file.
#include "web/web_config.h"

#include <cstdlib>
#include <string_view>

#include "config/key_value.h"
#include "platform/platform.h"
#include "platform/text.h"
#include "web/web_limits.h"
#include "web/words.h"

namespace web {
namespace {

// A whole number from 1 on, in twelve digits at most and nothing else (no sign).
bool parse_count(std::string_view text, int64_t* out) {
  // Twelve digits and COUNT_MAX agree: the longest text accepted is also the largest value. The
  // empty test must come before text[0] is read, and the digit test there refuses "+5" as well as
  // "-5".
  constexpr size_t COUNT_DIGITS = 12;
  constexpr int64_t COUNT_MAX = 999'999'999'999;
  return !text.empty() && text.size() <= COUNT_DIGITS &&
         text_is_digit(static_cast<unsigned char>(text[0])) &&
         text_parse_int(text, int64_t{1}, COUNT_MAX, out);
}

// A pack's name: 1 to 32 letters, digits, "-" and "_"; "all" is the choice of every pack.
bool is_pack_name(std::string_view name) {
  // The name "all" is refused in this exact spelling only; "All" passes, as the comparison minds
  // case.
  if (name.empty() || name.size() > 32 || name == "all") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// "NAME CONFIG_DIR [TRANSCRIPTS]", separated by blanks.
bool parse_pack(std::string_view value, WebPack* out) {
  std::vector<std::string> parts;
  for (const WordSpan& w : blank_separated_words(value)) {
    parts.emplace_back(value.substr(w.at, w.length));
  }
  // A name alone lacks its directory, and a fourth word is refused, so neither path can contain a
  // blank. *out is written only after these checks. Its language id stays empty, since the line
  // has no place for one.
  if (parts.size() < 2 || parts.size() > 3 || !is_pack_name(parts[0])) return false;
  *out = WebPack{parts[0], parts[1], "", parts.size() > 2 ? parts[2] : ""};
  return true;
}

}  // namespace

// The environment's pack is at index 0 even when the file adds none, so the result is never empty.
std::vector<WebPack> site_packs(const WebConfig& cfg) {
  std::vector<WebPack> out = {{cfg.pack_name, cfg.config_dir, cfg.language_id, cfg.transcripts}};
  out.insert(out.end(), cfg.packs.begin(), cfg.packs.end());
  return out;
}

bool web_config_from_env(WebConfig* out, std::string* missing) {
  struct Item {
    const char* name;
    std::string* field;
    bool required;
  };
  // Filled here and moved to *out at the end, so a failed call leaves the caller's settings as
  // they were.
  WebConfig cfg;
  // The order of the rows decides which name is reported when several required variables are
  // missing.
  const Item items[] = {{"QUORVA_TTS", &cfg.tts, true},
                        {"QUORVA_CONFIG_DIR", &cfg.config_dir, true},
                        {"QUORVA_LANGUAGE_ID", &cfg.language_id, true},
                        {"QUORVA_PAGES_URL", &cfg.pages_url, true},
                        {"QUORVA_STATE_DIR", &cfg.state_dir, true},
                        {"QUORVA_SOUND_URL_PREFIX", &cfg.sound_url_prefix, false},
                        {"QUORVA_WEB_CONFIG", &cfg.web_config, false}};
  for (const Item& item : items) {
    const char* v = std::getenv(item.name);
    if (v) *item.field = v;
    // An unset variable leaves its field empty, so unset and set to "" are refused alike; an
    // optional one just stays empty.
    if (item.required && item.field->empty()) {
      *missing = item.name;
      return false;
    }
  }
  // back() needs a string that is not empty; the loop has already refused an empty pages URL.
  if (cfg.pages_url.back() != '/') cfg.pages_url.push_back('/');
  *out = std::move(cfg);
  return true;
}

bool web_config_read_file(const std::string& path, WebConfig* cfg, std::string* err) {
  std::string text, why;
  // Asks for one byte beyond the limit, so that a file of exactly WEB_CONFIG_FILE_MAX bytes can be
  // told from a longer one.
  if (!plat_read_file(path, &text, &why, WEB_CONFIG_FILE_MAX + 1)) {
    *err = path + ": " + why;
    return false;
  }
  if (text.size() > WEB_CONFIG_FILE_MAX) {
    *err = path + ": longer than " + std::to_string(WEB_CONFIG_FILE_MAX) + " bytes";
    return false;
  }
  // These keys are accepted whatever their value, which is not checked here; leaving one out of
  // the list would make it an unknown key.
  constexpr std::string_view kServerKeys[] = {"rate", "burst", "conn_per_client",
                                              "worker_connections", "request_seconds"};
  std::vector<KeyValueLine> settings;
  int bad_line = 0;
  // The result is looked at only after the loop, so a bad setting among the lines returned is
  // reported before the malformed line.
  const bool whole = key_value_lines(text, &settings, &bad_line);
  for (const auto& [line_no, key, value] : settings) {
    // Only a refusal names the line.
    const auto where = [&path, line_no = line_no] {
      return path + ":" + std::to_string(line_no) + ": ";
    };
    int64_t n = 0;
    bool known = true;
    bool ok = true;
    if (key == "max_runs" || key == "retry_after") {
      // The upper bound keeps the value within an int for the cast below.
      ok = parse_count(value, &n) && n <= 100000;
      if (ok) (key == "max_runs" ? cfg->budget.max_runs : cfg->budget.retry_after) = static_cast<int>(n);
    } else if (key == "usage_interval") {
      // parse_count starts at 1, so "0" is matched as text; n then keeps its initial 0, which is
      // the value stored.
      ok = value == "0" || (parse_count(value, &n) && n <= 3600);
      if (ok) cfg->budget.usage_interval = static_cast<int>(n);
      if (!ok) {
        *err = where() + "'usage_interval' must be a whole number from 0 to 3600";
        return false;
      }
    } else if (key == "max_sound_files") {
      ok = parse_count(value, &cfg->budget.max_sound_files);
    } else if (key == "max_sound_mb") {
      ok = parse_count(value, &cfg->budget.max_sound_mb);
    } else if (key == "transcripts") {
      cfg->transcripts = std::string(value);
    } else if (key == "pack_name") {
      if (!is_pack_name(value)) {
        *err = where() + "'pack_name' must be 1 to 32 letters, digits, '-' or '_' (not 'all')";
        return false;
      }
      cfg->pack_name = std::string(value);
    } else if (key == "pack") {
      WebPack p;
      const bool parsed = parse_pack(value, &p);
      bool taken = false;
      if (parsed) {
        // Compares with the names known so far, the environment's included: "es-mx" is taken
        // unless an earlier pack_name line has changed it.
        for (const WebPack& o : site_packs(*cfg)) taken = taken || o.name == p.name;
      }
      if (!parsed || taken) {
        *err = where() + "'pack' must be NAME CONFIG_DIR [TRANSCRIPTS], with a NAME of its own";
        return false;
      }
      cfg->packs.push_back(std::move(p));
    } else {
      known = false;
      for (std::string_view k : kServerKeys) known = known || key == k;
    }
    if (!known) {
      *err = where() + "unknown key '" + std::string(key) + "'";
      return false;
    }
    // Only the count keys get here with ok false; usage_interval, pack_name and pack have returned
    // with messages of their own.
    if (!ok) {
      *err = where() + "'" + std::string(key) + "' must be a whole number from 1 on";
      return false;
    }
  }
  if (!whole) {
    *err = path + ":" + std::to_string(bad_line) + ": expected key=value";
    return false;
  }
  return true;
}

}  // namespace web

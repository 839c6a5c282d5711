// The front end's settings from the CGI environment.
#include "web/web_config.h"

#include <cstdlib>

namespace web {

bool web_config_from_env(WebConfig* out, std::string* missing) {
  struct Item {
    const char* name;
    std::string* field;
    bool required;
  };
  WebConfig cfg;
  const Item items[] = {{"QUORVA_TTS", &cfg.tts, true},
                        {"QUORVA_CONFIG_DIR", &cfg.config_dir, true},
                        {"QUORVA_LANGUAGE_ID", &cfg.language_id, true},
                        {"QUORVA_PAGES_URL", &cfg.pages_url, true},
                        {"QUORVA_SOUND_URL_PREFIX", &cfg.sound_url_prefix, false}};
  for (const Item& item : items) {
    const char* v = std::getenv(item.name);
    if (v) *item.field = v;
    if (item.required && item.field->empty()) {
      *missing = item.name;
      return false;
    }
  }
  if (cfg.pages_url.back() != '/') cfg.pages_url.push_back('/');
  *out = std::move(cfg);
  return true;
}

}  // namespace web

// The front end's settings from the environment the web server passes.
#include "web/web_config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace web {
namespace {

TEST(WebConfig, ReadsSettingsAndNamesTheFirstMissingOne) {
  setenv("QUORVA_TTS", "/opt/q/quorva-tts", 1);
  setenv("QUORVA_CONFIG_DIR", "/srv/q/config", 1);
  setenv("QUORVA_LANGUAGE_ID", "5", 1);
  setenv("QUORVA_PAGES_URL", "/pages", 1);
  unsetenv("QUORVA_SOUND_URL_PREFIX");
  WebConfig cfg;
  std::string missing;
  ASSERT_TRUE(web_config_from_env(&cfg, &missing));
  EXPECT_EQ(cfg.tts, "/opt/q/quorva-tts");
  EXPECT_EQ(cfg.config_dir, "/srv/q/config");
  EXPECT_EQ(cfg.language_id, "5");
  EXPECT_EQ(cfg.pages_url, "/pages/");  // a final slash is added once
  EXPECT_EQ(cfg.sound_url_prefix, "");  // optional

  setenv("QUORVA_SOUND_URL_PREFIX", "http://127.0.0.1:8080", 1);
  setenv("QUORVA_PAGES_URL", "/p/", 1);
  ASSERT_TRUE(web_config_from_env(&cfg, &missing));
  EXPECT_EQ(cfg.pages_url, "/p/");
  EXPECT_EQ(cfg.sound_url_prefix, "http://127.0.0.1:8080");

  setenv("QUORVA_LANGUAGE_ID", "", 1);  // empty counts as missing
  EXPECT_FALSE(web_config_from_env(&cfg, &missing));
  EXPECT_EQ(missing, "QUORVA_LANGUAGE_ID");
  unsetenv("QUORVA_TTS");
  EXPECT_FALSE(web_config_from_env(&cfg, &missing));
  EXPECT_EQ(missing, "QUORVA_TTS");
  for (const char* v :
       {"QUORVA_CONFIG_DIR", "QUORVA_LANGUAGE_ID", "QUORVA_PAGES_URL", "QUORVA_SOUND_URL_PREFIX"}) {
    unsetenv(v);
  }
}

}  // namespace
}  // namespace web

// The front end's settings: the environment the web server passes, and the budget file.
#include "web/web_config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "explain/test_pack.h"

namespace web {
namespace {

// Checks how settings are read from the environment and from the budget file. The first test sets
// the variables, reads them, then spoils one after another and looks at the name reported. The
// second rewrites a single file for each step: a full set of keys, then packs, then a table of bad
// lines, each with a part of its expected error.
constexpr const char* kVariables[] = {"QUORVA_TTS",       "QUORVA_CONFIG_DIR",
                                      "QUORVA_LANGUAGE_ID", "QUORVA_PAGES_URL",
                                      "QUORVA_STATE_DIR", "QUORVA_SOUND_URL_PREFIX",
                                      "QUORVA_WEB_CONFIG"};

TEST(WebConfig, ReadsSettingsAndNamesTheFirstMissingOne) {
  setenv("QUORVA_TTS", "/opt/q/quorva-tts", 1);
  setenv("QUORVA_CONFIG_DIR", "/srv/q/config", 1);
  setenv("QUORVA_LANGUAGE_ID", "5", 1);
  setenv("QUORVA_PAGES_URL", "/pages", 1);
  setenv("QUORVA_STATE_DIR", "/srv/q/state", 1);
  // The optional ones are cleared, so that values from the shell running the tests cannot reach
  // the checks below.
  unsetenv("QUORVA_SOUND_URL_PREFIX");
  unsetenv("QUORVA_WEB_CONFIG");
  WebConfig cfg;
  std::string missing;
  ASSERT_TRUE(web_config_from_env(&cfg, &missing));
  EXPECT_EQ(cfg.tts, "/opt/q/quorva-tts");
  EXPECT_EQ(cfg.config_dir, "/srv/q/config");
  EXPECT_EQ(cfg.language_id, "5");
  EXPECT_EQ(cfg.pages_url, "/pages/");  // a final slash is added once
  EXPECT_EQ(cfg.state_dir, "/srv/q/state");
  EXPECT_EQ(cfg.sound_url_prefix, "");  // optional
  EXPECT_EQ(cfg.web_config, "");        // optional: the budget's defaults
  EXPECT_EQ(cfg.budget.max_runs, 4);

  setenv("QUORVA_LANGUAGE_ID", "", 1);  // empty counts as missing
  EXPECT_FALSE(web_config_from_env(&cfg, &missing));
  EXPECT_EQ(missing, "QUORVA_LANGUAGE_ID");
  // The language id is still empty here, so two required variables are missing; the one that comes
  // first in the reader's table is named.
  unsetenv("QUORVA_TTS");
  EXPECT_FALSE(web_config_from_env(&cfg, &missing));
  EXPECT_EQ(missing, "QUORVA_TTS");
  // The environment belongs to the whole process, so tests that run later would see what is left
  // in it.
  for (const char* v : kVariables) unsetenv(v);
}

TEST(WebConfig, BudgetFileKeysAndItsErrors) {
  TestPack dir;
  const std::string path = dir.file("quorva-web.cfg");
  // The sample mixes what must be accepted: a "#" line, a blank line, blanks around "=", a line
  // ending in CR LF, and the web server's keys.
  TestPack::put(path,
                "# the budget\n\nmax_runs = 2\nmax_sound_files=10\nmax_sound_mb=1\r\n"
                "retry_after=7\nrate=2r/s\nburst=5\nconn_per_client=4\n"
                "worker_connections=1024\nrequest_seconds=10\ntranscripts=/srv/t.txt\n"
                "usage_interval=5\n");
  WebConfig cfg;
  std::string err;
  ASSERT_TRUE(web_config_read_file(path, &cfg, &err)) << err;
  EXPECT_EQ(cfg.budget.max_runs, 2);
  EXPECT_EQ(cfg.budget.max_sound_files, 10);
  EXPECT_EQ(cfg.budget.max_sound_mb, 1);
  EXPECT_EQ(cfg.budget.retry_after, 7);
  EXPECT_EQ(cfg.budget.usage_interval, 5);
  EXPECT_EQ(WebConfig().budget.usage_interval, 0);  // every request counts by default
  EXPECT_EQ(cfg.transcripts, "/srv/t.txt");

  // The packs: the environment's first, then one line each.
  TestPack::put(path, "pack_name=base\npack = voz  /srv/voz /srv/voz/t.txt\npack=en-us /srv/en\n");
  // cfg still holds the first file's values, and the directory and id are set by hand in place of
  // the environment's.
  cfg.config_dir = "/srv/base";
  cfg.language_id = "1";
  ASSERT_TRUE(web_config_read_file(path, &cfg, &err)) << err;
  const std::vector<WebPack> packs = site_packs(cfg);
  ASSERT_EQ(packs.size(), 3u);
  EXPECT_EQ(packs[0].name, "base");
  EXPECT_EQ(packs[0].config_dir, "/srv/base");
  // The second file has no transcripts key; this path was left by the first read, since a read
  // changes only the keys it finds.
  EXPECT_EQ(packs[0].transcripts, "/srv/t.txt");
  // Two blanks stand between name and directory in the file, yet they make no empty part.
  EXPECT_EQ(packs[1].name, "voz");
  EXPECT_EQ(packs[1].config_dir, "/srv/voz");
  EXPECT_EQ(packs[1].transcripts, "/srv/voz/t.txt");
  EXPECT_EQ(packs[2].name, "en-us");
  EXPECT_EQ(packs[2].transcripts, "");

  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"max_runs=0\n", ":1: 'max_runs' must be a whole number from 1 on"},
      {"max_runs=abc\n", ":1: 'max_runs' must be"},
      {"\nmax_sound_mb=-1\n", ":2: 'max_sound_mb' must be"},
      {"max_run=4\n", ":1: unknown key 'max_run'"},
      {"usage_interval=3601\n", ":1: 'usage_interval' must be a whole number from 0 to 3600"},
      {"max_runs\n", ":1: expected key=value"},
      {"pack=voz\n", ":1: 'pack' must be NAME CONFIG_DIR [TRANSCRIPTS]"},
      {"pack=all /srv/a\n", ":1: 'pack' must be"},
      {"pack=es-mx /srv/a\n", ":1: 'pack' must be"},  // the environment's pack's name
      {"pack=v/z /srv/a\n", ":1: 'pack' must be"},
      {"pack=a /srv/a\npack=a /srv/b\n", ":2: 'pack' must be"},
      {"pack_name=all\n", ":1: 'pack_name' must be"},
  };
  for (const Case& c : cases) {
    TestPack::put(path, c.text);
    // A new WebConfig for each case, so a pack added by one cannot take a name in the next, and
    // "es-mx" is refused because it is the default name.
    WebConfig bad;
    EXPECT_FALSE(web_config_read_file(path, &bad, &err)) << c.text;
    // Looks for a part of the message, since the full one starts with the file's path; the number
    // after the colon is the line, counted from 1 with blank lines included.
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
  }
  // A file that cannot be read is an error too, told with the system's reason.
  EXPECT_FALSE(web_config_read_file(dir.file("none.cfg"), &cfg, &err));
  EXPECT_NE(err.find("No such file"), std::string::npos) << err;
}

}  // namespace
}  // namespace web

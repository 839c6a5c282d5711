// A site in a temporary directory for process-level tests of quorva-tts: the directories a run
// uses, the configuration keys (written to tts_quorva.cfg on demand, so a test can change or
// drop keys first) and the argument vector of a request that reaches start-up.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "langpack/scramble.h"
#include "tests/proc_util.h"

// The thirteen configuration keys of a test site in dir: logs/, pages/ and lp/ below it, the
// sounds in lpsounds below the document root wwwroot.
inline std::map<std::string, std::string> site_keys(const TempDir& dir, const std::string& wwwroot,
                                                    const std::string& lpsounds) {
  return {{"id", "1"},
          {"code", "es-mx"},
          {"lpdat", dir.file("lp")},
          {"wwwroot", wwwroot},
          {"lpsounds", lpsounds},
          {"rules", "rules.txt"},
          {"contents", "contents.txt"},
          {"log_dir", dir.file("logs")},
          {"res_dir", dir.file("pages")},
          {"log_level", "3"},
          {"hold", "5"},
          {"hold_log", "5"},
          {"version", "1.0"}};
}

// The text of tts_quorva.cfg for the keys, as the target stores a text file: values that are
// paths of this machine in the target's form, and the target's line ends.
inline std::string site_config_text(const std::map<std::string, std::string>& keys) {
  std::string text;
  for (const auto& [k, v] : keys) {
    text += k + "=" + (!v.empty() && v[0] == '/' ? target_path(v) : v) + "\n";
  }
  return target_text(text);
}

class SiteFixture {
 protected:
  SiteFixture() { reset(); }

  // Makes the directories (where missing) and puts every key back to its default. rules.txt
  // does not exist until a test writes it: start-up then fails after the log is open.
  void reset() {
    for (const char* d : {"logs", "pages", "sounds", "lp"}) make_dirs(dir_.file(d));
    keys_ = site_keys(dir_, dir_.path(), dir_.file("sounds"));
  }

  void write_config() const { write_text_file(dir_.file("tts_quorva.cfg"), site_config_text(keys_)); }

  // The program, the site as its configuration directory, then language 1, mode 0, "HOLA".
  std::vector<std::string> args() const {
    return {quorva_tts_path(), target_path(dir_.path()), "1", "HOLA", "0", "es-mx", "result1234.html",
            "HTML", "http://host"};
  }

  // Runs argv in UTC, so that the day's log is named the same way by test and process.
  static ProcResult run(const std::vector<std::string>& argv, const std::string& cwd = "") {
    return run_process(argv, {"TZ=UTC"}, cwd);
  }

  TempDir dir_;
  std::map<std::string, std::string> keys_;
};

// A site holding a language pack, for tests that run real messages: the prompt directory
// lp/es-mx_1_bin, the sounds in www/sounds below the document root www, the pages in pages/.
// Runs use the page name PAGE_NAME, so their sound is SOUND_NAME.
class PackSite {
 public:
  static constexpr const char* PAGE_NAME = "result1234";
  static constexpr const char* SOUND_NAME = "sound1234.wav";

  PackSite() {
    for (const char* d : {"logs", "pages", "www/sounds", "lp"}) make_dirs(dir_.file(d));
    make_dirs(prompt_dir());
    keys_ = site_keys(dir_, dir_.file("www"), dir_.file("www/sounds"));
  }

  std::string prompt_dir() const { return dir_.file("lp/es-mx_1_bin"); }
  std::string sound_path() const { return dir_.file(std::string("www/sounds/") + SOUND_NAME); }
  std::string page_path() const { return dir_.file(std::string("pages/") + PAGE_NAME); }
  const TempDir& dir() const { return dir_; }
  std::map<std::string, std::string>& keys() { return keys_; }

 protected:
  // The rules and contents files from their plain text, stored scrambled, and the configuration.
  void write_files(const std::string& rules_plain, const std::string& contents_plain) const {
    write_text_file(dir_.file("rules.txt"), tts_scramble_text(rules_plain));
    write_text_file(dir_.file("contents.txt"), tts_scramble_text(contents_plain));
    write_text_file(dir_.file("tts_quorva.cfg"), site_config_text(keys_));
  }

  TempDir dir_;
  std::map<std::string, std::string> keys_;
};

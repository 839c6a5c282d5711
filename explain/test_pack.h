// A small configured language pack in a temporary directory, for the tests of the explain
// library and the web front end: rules and contents stored scrambled, recordings of a chosen
// length, and the configuration that points at them (pages and sounds directories included).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "langpack/scramble.h"

class TestPack {
 public:
  TestPack() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorva-explain-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir_ = tmpl;
    for (const char* d : {"lp/es-mx_1_bin", "pages", "sounds", "logs"}) {
      std::filesystem::create_directories(dir_ + "/" + d);
    }
  }
  ~TestPack() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestPack(const TestPack&) = delete;
  TestPack& operator=(const TestPack&) = delete;

  // The configuration directory (with its final separator).
  std::string dir() const { return dir_ + "/"; }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  std::string prompt_dir() const { return dir_ + "/lp/es-mx_1_bin/"; }

  // A recording of bytes bytes as name.raw in the prompt directory.
  void recording(const std::string& name, size_t bytes) const {
    put(prompt_dir() + name + ".raw", std::string(bytes, '\x55'));
  }

  // The pack's files from plain lines (one section each) and the configuration.
  void write(const std::vector<std::string>& rules, const std::vector<std::string>& contents) const {
    put(file("rules.lng"), tts_scramble_text(section(rules)));
    put(file("contents.lng"), tts_scramble_text(section(contents)));
    put(file("tts_quorva.cfg"),
        "id=1\ncode=es-mx\nversion=1\nrules=rules.lng\ncontents=contents.lng\nlpdat=" + dir_ +
            "/lp\nwwwroot=" + dir_ + "\nlpsounds=" + dir_ + "/sounds\nres_dir=" + dir_ +
            "/pages\nlog_dir=" + dir_ + "/logs\nlog_level=3\nhold=60\nhold_log=5\n");
  }

  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  static std::string section(const std::vector<std::string>& lines) {
    std::string text = "<LANGUAGE> es-mx\n";
    for (const std::string& l : lines) text += l + "\n";
    return text + "<!- EOF ->\n";
  }
  std::string dir_;
};

// A tiny language pack for process-level tests of the audio output and the result page: every
// recording is filled with a byte value of its own, so the prompt sequence can be read back
// out of the WAV data.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "langpack/scramble.h"
#include "tests/proc_util.h"
#include "tests/site_fixture.h"

class TinyPack : public PackSite {
 public:
  // Every recording holds this many bytes; 150 are cut at each join, so each prompt speaks
  // RECORDING_SIZE - 150 samples.
  static constexpr size_t RECORDING_SIZE = 190;
  static constexpr size_t SPOKEN = RECORDING_SIZE - 150;

  // Adds a recording name.raw (or, with file_name, under that file name) filled with value.
  void recording(const std::string& name, unsigned char value, const std::string& file_name = "") {
    write_text_file(prompt_dir() + "/" + (file_name.empty() ? name + ".raw" : file_name),
                    std::string(RECORDING_SIZE, static_cast<char>(value)));
    names_[value] = name;
  }

  // The rules file, from its plain rule lines, stored in scrambled form; and the configuration.
  void write(const std::vector<std::string>& rules) {
    std::string plain = "<LANGUAGE>\n";
    for (const std::string& r : rules) plain += r + "\n";
    write_files(plain, "<LANGUAGE>\n");
  }

  std::vector<std::string> args(const std::string& message, const std::string& type = "HTML",
                                const std::string& url_prefix = "http://tts.example.com") const {
    return {quorva_tts_path(), dir_.path(), "1", message, "0", "es-mx", PAGE_NAME, type,
            url_prefix};
  }
  ProcResult run(const std::string& message, const std::string& type = "HTML",
                 const std::string& url_prefix = "http://tts.example.com") const {
    return run_process(args(message, type, url_prefix), {"TZ=UTC"});
  }

  // The recordings the WAV data is made of, in order: runs of one byte value, each SPOKEN
  // samples long, named back by their value ("?" for an unknown value or a run of another
  // length).
  std::vector<std::string> spoken(const std::string& wav) const {
    std::vector<std::string> out;
    if (wav.size() < 58) return out;
    size_t i = 58;
    while (i < wav.size()) {
      size_t j = i;
      while (j < wav.size() && wav[j] == wav[i]) ++j;
      const auto it = names_.find(static_cast<unsigned char>(wav[i]));
      const std::string name = it == names_.end() ? "?" : it->second;
      if ((j - i) % SPOKEN != 0) {
        out.push_back("?" + name + "/" + std::to_string(j - i));
      } else {
        for (size_t k = 0; k < (j - i) / SPOKEN; ++k) out.push_back(name);
      }
      i = j;
    }
    return out;
  }

 private:
  std::map<unsigned char, std::string> names_;
};

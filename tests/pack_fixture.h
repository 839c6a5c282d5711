// A language pack in a temporary directory for process-level tests that need many recordings:
// each recording is filled with a 2-byte signature of its own, so that the prompt sequence of
// a run can be read back out of the WAV data whatever the size of the vocabulary.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "langpack/scramble.h"
#include "tests/proc_util.h"
#include "tests/site_fixture.h"

class SignedPack : public PackSite {
 public:
  // Every recording holds SPOKEN bytes of signature and the 150 bytes cut at each join; the
  // signature repeats, so a join that cut the wrong amount shows as an unreadable chunk.
  static constexpr size_t TAIL_CUT = 150;
  static constexpr size_t SPOKEN = 8;
  static constexpr size_t RECORDING_SIZE = SPOKEN + TAIL_CUT;
  static constexpr size_t WAV_HEADER = 58;

  // Adds the recording name.raw with the next free signature; a name already present keeps
  // its recording.
  void recording(const std::string& name) {
    if (by_name_.count(name)) return;
    const size_t n = by_name_.size();
    const std::pair<unsigned char, unsigned char> sig{static_cast<unsigned char>(1 + n / 250),
                                                      static_cast<unsigned char>(1 + n % 250)};
    std::string bytes;
    while (bytes.size() < RECORDING_SIZE) {
      bytes += static_cast<char>(sig.first);
      bytes += static_cast<char>(sig.second);
    }
    write_text_file(prompt_dir() + "/" + name + ".raw", bytes);
    by_name_[name] = sig;
    by_sig_[sig] = name;
  }

  // The rules and contents files from their plain lines (one "<LANGUAGE>" section each),
  // stored scrambled, and the configuration.
  void write(const std::vector<std::string>& rules, const std::vector<std::string>& contents = {}) {
    write_files(section(rules), section(contents));
  }

  // One run with the eight arguments; the clock of the run is read in UTC.
  ProcResult run(const std::string& message, int mode = 0,
                 const std::string& language_system = "es-mx") const {
    return run_process({quorva_tts_path(), dir_.path(), "1", message, std::to_string(mode),
                        language_system, PAGE_NAME, "HTML", "http://tts.example.com"},
                       {"TZ=UTC"});
  }

  // The recordings the WAV data of the last run is made of, in order; "?" marks a chunk that
  // is no signature, "#short" data that is not a whole number of chunks.
  std::vector<std::string> spoken() const {
    std::vector<std::string> out;
    const std::string wav = read_text_file(sound_path());
    if (wav.size() < WAV_HEADER) return {"#no sound"};
    size_t i = WAV_HEADER;
    for (; i + SPOKEN <= wav.size(); i += SPOKEN) {
      const std::pair<unsigned char, unsigned char> sig{static_cast<unsigned char>(wav[i]),
                                                        static_cast<unsigned char>(wav[i + 1])};
      bool repeated = true;
      for (size_t k = 2; k < SPOKEN; ++k) repeated = repeated && wav[i + k] == wav[i + k % 2];
      const auto it = by_sig_.find(sig);
      out.push_back(repeated && it != by_sig_.end() ? it->second : "?");
    }
    if (i != wav.size()) out.push_back("#short");
    return out;
  }

  // The names the prompt loader reported missing in a run's console output, in order.
  static std::vector<std::string> missing(const ProcResult& r) {
    static const std::string head = "RAW item: [";
    static const std::string tail = "] is missing ...";
    std::vector<std::string> out;
    for (size_t at = r.out.find(head); at != std::string::npos; at = r.out.find(head, at + 1)) {
      const size_t from = at + head.size();
      const size_t end = r.out.find(tail, from);
      if (end == std::string::npos) break;
      out.push_back(r.out.substr(from, end - from));
    }
    return out;
  }

 private:
  static std::string section(const std::vector<std::string>& lines) {
    std::string plain = "<LANGUAGE>\n";
    for (const std::string& l : lines) plain += l + "\n";
    return plain;
  }

  std::map<std::string, std::pair<unsigned char, unsigned char>> by_name_;
  std::map<std::pair<unsigned char, unsigned char>, std::string> by_sig_;
};

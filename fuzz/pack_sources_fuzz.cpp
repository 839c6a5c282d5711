// Pack sources: the input is cut at its first two 0xFF bytes into pack.cfg, transcripts.txt
// and recordings.txt, which are parsed from text and, written to a sources directory, read as
// the pack tools read them (the bounded regular-file reader). Both readings agree; what they
// accept holds to the sources' rules (no line beyond the line bound, prompt names without
// blanks or ".wav", silences in range, recording paths inside their directory), and every
// refusal names its file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_util.h"
#include "langpack/language_reader.h"
#include "pack_build/pack_layout.h"
#include "pack_build/pack_sources.h"

namespace {

// The part of data before the n-th 0xFF byte (from 0), or what is left after the last.
std::string_view part(std::string_view data, int n) {
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    const size_t ff = data.find('\xff', start);
    if (ff == std::string_view::npos) return {};
    start = ff + 1;
  }
  const size_t end = n < 2 ? data.find('\xff', start) : std::string_view::npos;
  return data.substr(start, end == std::string_view::npos ? data.size() - start : end - start);
}

void check_refusal(bool ok, const std::string& error, const char* file) {
  if (ok) return;
  FUZZ_CHECK(error.rfind(std::string(file) + ":", 0) == 0, "refusal without its file: [%s]",
             error.c_str());
}

// A path that stays in the recordings directory: relative, without "\\" and without a ".."
// part.
bool stays_inside(const std::string& f) {
  if (f.empty() || f[0] == '/' || f.find('\\') != std::string::npos) return false;
  for (size_t start = 0;;) {
    const size_t slash = f.find('/', start);
    const size_t len = slash == std::string::npos ? std::string::npos : slash - start;
    if (f.compare(start, len, "..") == 0) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

void check_sources(const PackSources& s) {
  for (const auto& [name, t] : s.transcripts) {
    FUZZ_CHECK(!name.empty() && name.find_first_of(" \t") == std::string::npos &&
                   name.find(".wav") == std::string::npos,
               "prompt name [%s]", name.c_str());
    FUZZ_CHECK(t.text.size() <= LANG_LINE_LIMIT, "transcript of %zu bytes", t.text.size());
    FUZZ_CHECK(t.silence_ms >= 0 ? t.text.empty() && t.silence_ms <= 60000 : !t.text.empty(),
               "transcript of [%s]: silence %d, text [%s]", name.c_str(), t.silence_ms,
               t.text.c_str());
  }
  FUZZ_CHECK(s.transcript_order.size() == s.transcripts.size(), "order of %zu for %zu names",
             s.transcript_order.size(), s.transcripts.size());
  for (const auto& [name, files] : s.recording_map) {
    FUZZ_CHECK(!files.empty(), "no files for [%s]", name.c_str());
    for (const std::string& f : files) {
      FUZZ_CHECK(stays_inside(f), "recording path [%s] leaves its directory", f.c_str());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::string settings_text(part(in, 0)), transcripts_text(part(in, 1)),
      recordings_text(part(in, 2));

  PackSettings settings;
  std::string error;
  const bool settings_ok = pack_read_settings(settings_text, &settings, &error);
  check_refusal(settings_ok, error, PACK_SRC_SETTINGS);
  if (settings_ok) FUZZ_CHECK(settings.id >= 1, "id %d", settings.id);

  PackSources parsed;
  error.clear();
  bool sources_ok = pack_parse_transcripts(transcripts_text, &parsed, &error);
  check_refusal(sources_ok, error, PACK_SRC_TRANSCRIPTS);
  if (sources_ok) {
    error.clear();
    sources_ok = pack_parse_recording_map(recordings_text, &parsed.recording_map, &error);
    check_refusal(sources_ok, error, PACK_SRC_RECORDINGS);
  }
  if (sources_ok) check_sources(parsed);

  // The same texts as files of a sources directory: the same verdicts.
  const std::string dir = fuzz_scratch_dir();
  fuzz_write_file(dir + "/" + PACK_SRC_SETTINGS, settings_text);
  fuzz_write_file(dir + "/" + PACK_SRC_TRANSCRIPTS, transcripts_text);
  fuzz_write_file(dir + "/" + PACK_SRC_RECORDINGS, recordings_text);
  PackSettings from_file;
  error.clear();
  FUZZ_CHECK(pack_read_settings_file(dir, &from_file, &error) == settings_ok,
             "pack.cfg read from its file disagrees: %s", error.c_str());
  PackSources read;
  error.clear();
  FUZZ_CHECK(pack_read_transcript_files(dir, &read, &error) == sources_ok,
             "transcripts read from their files disagree: %s", error.c_str());
  if (sources_ok) {
    FUZZ_CHECK(read.transcript_order == parsed.transcript_order &&
                   read.recording_map == parsed.recording_map,
               "the files gave other sources");
  }
  return 0;
}

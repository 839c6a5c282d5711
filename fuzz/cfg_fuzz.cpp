// Configuration grammar: the input is the whole of tts_quorva.cfg; every key the process reads
// (and one key taken from the input itself) is looked up and compared with the file's own
// reading: lines cut into pieces of at most 1023 characters, the first 100 pieces held, the
// first piece whose text before its first "=" is the key wins, trailing white space dropped.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/run_context.h"
#include "fuzz/fuzz_util.h"
#include "platform/text.h"

namespace {

constexpr const char* KEYS[] = {"id",       "code",    "lpdat",     "wwwroot", "lpsounds",
                                "rules",    "contents", "log_dir",  "res_dir", "log_level",
                                "hold",     "hold_log", "version",  "images_url", ""};

std::vector<std::string> all_pieces(const std::string& data) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = data.find('\n', pos);
    end = end == std::string::npos ? data.size() : end + 1;
    if (end - pos > static_cast<size_t>(CFG_LINE_PIECE)) end = pos + CFG_LINE_PIECE;
    out.push_back(data.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

std::vector<std::string> pieces_of(const std::string& data) {
  std::vector<std::string> out = all_pieces(data);
  if (out.size() > static_cast<size_t>(CFG_MAX_LINES)) out.resize(CFG_MAX_LINES);
  return out;
}

std::optional<std::string> expected_value(const std::vector<std::string>& pieces,
                                          const std::string& key) {
  for (const std::string& p : pieces) {
    const size_t eq = p.find('=');
    if (eq == std::string::npos || p.compare(0, eq, key) != 0 || eq != key.size()) continue;
    std::string v = p.substr(eq + 1);
    while (!v.empty() && text_is_space(static_cast<unsigned char>(v.back()))) v.pop_back();
    return v;
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::string& dir = fuzz_scratch_dir();
  fuzz_write_file(dir + "/" + CFG_FILE_NAME, file);

  FuzzLog log;
  RunContext run;
  run.log = log.log;
  run.settings.config_dir = dir;  // without its separator: the first lookup adds it
  const std::vector<std::string> pieces = pieces_of(file);

  std::vector<std::string> keys(std::begin(KEYS), std::end(KEYS));
  // A key from the input, so that unusual keys (spaces, control bytes) are matched as well.
  const size_t eq = file.find('=');
  if (eq != std::string::npos) keys.push_back(file.substr(0, eq).substr(0, 64));
  for (const std::string& key : keys) {
    if (key.find('\0') != std::string::npos) continue;  // a C string cannot carry it
    const std::optional<std::string> got = tts_get_cfg_param(run, key.c_str());
    const std::optional<std::string> want = expected_value(pieces, key);
    FUZZ_CHECK(got.has_value() == want.has_value(), "key [%s]: found %d, expected %d",
               key.c_str(), got.has_value(), want.has_value());
    if (!got) continue;
    FUZZ_CHECK(*got == *want, "key [%s]: value [%s], expected [%s]", key.c_str(), got->c_str(),
               want->c_str());
    FUZZ_CHECK(got->size() < static_cast<size_t>(CFG_LINE_PIECE), "value of %zu characters",
               got->size());
    FUZZ_CHECK(got->empty() || !text_is_space(static_cast<unsigned char>(got->back())),
               "value ends with white space");
  }
  FUZZ_CHECK(run.settings.config_dir == dir + "/", "config_dir [%s]",
             run.settings.config_dir.c_str());
  FUZZ_CHECK(!tts_get_cfg_param(run, nullptr), "a null key found a value");
  // More than 100 pieces: the "too long" message (once per load).
  const bool too_long = log.text().find("too long") != std::string::npos;
  FUZZ_CHECK(too_long == (all_pieces(file).size() > static_cast<size_t>(CFG_MAX_LINES)),
             "the too-long message does not match the piece count");
  return 0;
}

// The command line and the curl call that do what one answer did, for the visitor to copy:
// every value quoted for a POSIX shell.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/tts_runner.h"

namespace web {

// The text as one shell word: as it is when it holds only safe characters, else in single
// quotes (a quote inside as '\'').
std::string shell_quote(std::string_view text);

// "quorva-tts" and the eight arguments of the run, quoted.
std::string command_line(const TtsArguments& args);

// curl posting the fields (form-encoded by curl) to the URL and asking for JSON.
std::string curl_call(const std::string& url,
                      const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace web

// Shell words for the copied commands.
#include "web/copy_commands.h"

namespace web {
namespace {

bool safe_in_shell(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '-' || c == '.' || c == '/' || c == ':' || c == ',' || c == '=' ||
         c == '@' || c == '%' || c == '+';
}

}  // namespace

std::string shell_quote(std::string_view text) {
  bool plain = !text.empty();
  for (char c : text) plain = plain && safe_in_shell(c);
  if (plain) return std::string(text);
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string command_line(const TtsArguments& a) {
  std::string out = "quorva-tts";
  for (const std::string* v : {&a.config_dir, &a.language_id, &a.message, &a.mode, &a.lsn,
                               &a.page_name, &a.page_type, &a.url_prefix}) {
    out += " " + shell_quote(*v);
  }
  return out;
}

std::string curl_call(const std::string& url,
                      const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out = "curl -H 'Accept: application/json'";
  for (const auto& [name, value] : fields) {
    out += " --data-urlencode " + shell_quote(name + "=" + value);
  }
  return out + " " + shell_quote(url);
}

}  // namespace web

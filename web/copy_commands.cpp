// Shell words for the copied commands.
#include "web/copy_commands.h"

#include <array>

namespace web {
namespace {

// Built at compile time and indexed by byte value; whatever it leaves false, such as a space or a
// byte from 0x80 up, forces quotes around the whole word.
constexpr std::array<bool, 256> SAFE_IN_SHELL = [] {
  std::array<bool, 256> safe{};
  for (int c = 0; c < 256; ++c) {
    safe[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.' || c == '/' || c == ':' || c == ',' ||
              c == '=' || c == '@' || c == '%' || c == '+';
  }
  return safe;
}();

// Appends the text as one shell word; the parts between quotes inside it go over whole.
void shell_quote_append(std::string_view text, std::string* out) {
  // Empty text is not plain: it must come out as '', or the shell would drop the argument and
  // shift those after it.
  bool plain = !text.empty();
  // Without the cast, a byte such as 0xC3 would be a negative index where char is signed.
  for (char c : text) plain = plain && SAFE_IN_SHELL[static_cast<unsigned char>(c)];
  if (plain) {
    out->append(text);
    return;
  }
  out->push_back('\'');
  for (size_t start = 0;;) {
    const size_t quote = text.find('\'', start);
    if (quote == std::string_view::npos) {
      out->append(text.substr(start)).push_back('\'');
      return;
    }
    // Closes the quotes, adds an escaped quote and reopens them: it's gives 'it'\'' here, then s'
    // from the last round.
    out->append(text.substr(start, quote - start)).append("'\\''");
    start = quote + 1;
  }
}

}  // namespace

std::string shell_quote(std::string_view text) {
  std::string out;
  shell_quote_append(text, &out);
  return out;
}

std::string command_line(const TtsArguments& a) {
  std::string out = "quorva-tts";
  // The words are positional, so this order matters.
  for (const std::string* v : {&a.config_dir, &a.language_id, &a.message, &a.mode, &a.lsn,
                               &a.page_name, &a.page_type, &a.url_prefix}) {
    out.push_back(' ');
    shell_quote_append(*v, &out);
  }
  return out;
}

std::string curl_call(const std::string& url,
                      const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out = "curl -H 'Accept: application/json'";
  std::string field;
  for (const auto& [name, value] : fields) {
    out.append(" --data-urlencode ");
    // Joined before quoting, so that name, "=" and value form one shell word.
    field.assign(name).append("=").append(value);
    shell_quote_append(field, &out);
  }
  out.push_back(' ');
  shell_quote_append(url, &out);
  return out;
}

}  // namespace web

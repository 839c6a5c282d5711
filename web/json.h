// A small JSON writer for the front end's answers: objects and arrays built as text, strings
// escaped so that any byte of a message travels safely (invalid UTF-8 becomes U+FFFD).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace web {

// What an ASCII byte becomes inside a JSON string of ours (size 0: the byte itself): the quote,
// the backslash, LF, CR and tab as two characters; the other controls, DEL and the three HTML
// specials as \u escapes, so that a string never closes a script or starts markup.
struct JsonEscape {
  char bytes[6];
  unsigned char size;
};

inline constexpr std::array<JsonEscape, 0x80> JSON_ESCAPES = [] {
  std::array<JsonEscape, 0x80> e{};
  constexpr char HEX[] = "0123456789abcdef";
  for (int c = 0; c < 0x80; ++c) {
    if (c == '"' || c == '\\') {
      e[c] = {{'\\', static_cast<char>(c)}, 2};
    } else if (c == '\n' || c == '\r' || c == '\t') {
      e[c] = {{'\\', c == '\n' ? 'n' : c == '\r' ? 'r' : 't'}, 2};
    } else if (c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '&') {
      e[c] = {{'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 0xF]}, 6};
    }
  }
  return e;
}();

// The text as a JSON string, quotes included.
std::string json_string(std::string_view text);
// The same, appended to *out.
void json_string_append(std::string_view text, std::string* out);
// The text as it stands between a JSON string's quotes, appended to *out.
void json_escape_append(std::string_view text, std::string* out);
// The same for the text escaped as HTML first (& < > " as references), in one pass.
void json_escape_html_append(std::string_view text, std::string* out);

// Builds "{...}" or "[...]" one member at a time.
class JsonWriter {
 public:
  explicit JsonWriter(char open) : out_(1, open), close_(open == '{' ? '}' : ']') {}
  // Object members (the value is JSON text already, or a string to quote).
  JsonWriter& raw(std::string_view key, std::string_view json);
  JsonWriter& str(std::string_view key, std::string_view value);
  JsonWriter& num(std::string_view key, double value);  // six decimals
  JsonWriter& integer(std::string_view key, long long value);
  JsonWriter& boolean(std::string_view key, bool value);
  // Array items (JSON text already, or a string to quote).
  JsonWriter& item(std::string_view json);
  JsonWriter& string_item(std::string_view text);
  // An object or array ('{' or '['), as a member or an item, written in place up to its close.
  JsonWriter& open(std::string_view key, char bracket);
  JsonWriter& open_item(char bracket);
  JsonWriter& close();
  std::string done() const { return out_ + close_; }

 private:
  void comma();
  JsonWriter& push(char bracket);
  std::string out_;
  char close_;
  bool first_ = true;
  std::string outer_;  // the closing brackets of the levels around the open one
};

}  // namespace web

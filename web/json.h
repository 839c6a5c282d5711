// A small JSON writer for the front end's answers: objects and arrays built as text, strings
// escaped so that any byte of a message travels safely (invalid UTF-8 becomes U+FFFD).
#pragma once

#include <string>
#include <string_view>

namespace web {

// The text as a JSON string, quotes included.
std::string json_string(std::string_view text);
// The same, appended to *out.
void json_string_append(std::string_view text, std::string* out);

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
  // Array items.
  JsonWriter& item(std::string_view json);
  std::string done() const { return out_ + close_; }

 private:
  void comma();
  std::string out_;
  char close_;
  bool first_ = true;
};

}  // namespace web

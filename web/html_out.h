// HTML written as it is, or as it stands inside a JSON string (the JSON answer carries the
// answer section's HTML): fixed markup is escaped for JSON when the program is built, text is
// escaped as HTML and for JSON in one pass, so that neither form is made from the other. The
// JSON form is the JSON string of the HTML form as long as markup stands between any two pieces
// of text or run-time markup: a UTF-8 sequence cut at a piece's end is then judged as it is in
// the whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "driver/html_escape.h"
#include "web/json.h"

namespace web {

// A markup literal and its form inside a JSON string. Markup is ASCII.
template <size_t N>
struct Markup {
  consteval Markup(const char (&s)[N]) {
    for (size_t i = 0; i + 1 < N; ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x80) throw "markup is ASCII";
      html[i] = s[i];
      const JsonEscape& e = JSON_ESCAPES[c];
      if (e.size == 0) {
        json[json_size++] = s[i];
      } else {
        for (unsigned char k = 0; k < e.size; ++k) json[json_size++] = e.bytes[k];
      }
    }
  }
  constexpr std::string_view as_html() const { return {html, N - 1}; }
  constexpr std::string_view as_json() const { return {json, json_size}; }

  char html[N]{};
  char json[6 * N]{};
  size_t json_size = 0;
};

template <Markup M>
constexpr const auto& operator""_markup() {
  return M;
}

class HtmlOut {
 public:
  // Appends to *out, as HTML or as the inside of a JSON string.
  HtmlOut(std::string* out, bool json) : out_(out), json_(json) {}

  // Fixed markup: "<p class=\"x\">"_markup.
  template <size_t N>
  HtmlOut& tag(const Markup<N>& m) {
    out_->append(json_ ? m.as_json() : m.as_html());
    return *this;
  }
  // Markup made as the program runs (an id's suffix, a class name), as it is.
  HtmlOut& markup(std::string_view m) {
    if (json_) {
      json_escape_append(m, out_);
    } else {
      out_->append(m);
    }
    return *this;
  }
  // Text, escaped as HTML.
  HtmlOut& text(std::string_view t) {
    if (json_) {
      json_escape_html_append(t, out_);
    } else {
      tts_html_escape_append(t, out_);
    }
    return *this;
  }

 private:
  std::string* out_;
  bool json_;
};

}  // namespace web

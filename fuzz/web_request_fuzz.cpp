// The web front end's request parsing and JSON writing: the input is a form body (and the same
// text as a query string). Its fields are decoded and checked, and the request is answered as
// a GET, a POST and a POST asking for JSON (with a configuration whose pack does not load, so
// no run starts). Checked: a form that passes holds only what a run may be given; every JSON
// text the front end writes is well-formed JSON in valid UTF-8, and a string of valid UTF-8
// comes back from it unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/run_limits.h"
#include "explain/explain.h"
#include "fuzz/fuzz_util.h"
#include "web/cgi.h"
#include "web/form_decode.h"
#include "web/json.h"
#include "web/speak_request.h"
#include "web/web_limits.h"

namespace {

// The code point of the well-formed UTF-8 sequence at s[*i] (moving *i past it), or -1. Written
// from the definition (shortest form, no surrogates, at most U+10FFFF), apart from the
// front end's own table.
long next_code_point(std::string_view s, size_t* i) {
  const unsigned char c = static_cast<unsigned char>(s[*i]);
  const int n = c < 0x80              ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
  if (n < 0 || *i + static_cast<size_t>(n) >= s.size()) return -1;
  long cp = n == 0 ? c : c & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    const unsigned char b = static_cast<unsigned char>(s[*i + k]);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  static const long kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  *i += static_cast<size_t>(n) + 1;
  return cp;
}

bool valid_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (next_code_point(s, &i) < 0) return false;
  }
  return true;
}

void append_utf8(long cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// A strict reader of JSON text: true when s[*i] starts one value, with *i moved past it.
// Strings are decoded into *text when it is not null.
class JsonReader {
 public:
  explicit JsonReader(std::string_view s) : s_(s) {}
  bool whole() {
    if (!value(nullptr)) return false;
    return i_ == s_.size();
  }
  bool string(std::string* text) {
    if (!eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      const unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c < 0x20) return false;
      if (c != '\\') {
        const size_t from = i_;
        if (next_code_point(s_, &i_) < 0) return false;
        if (text) text->append(s_.substr(from, i_ - from));
        continue;
      }
      if (++i_ >= s_.size()) return false;
      const char e = s_[i_++];
      const std::string_view simple = "\"\\/bfnrt";
      const std::string_view meant = "\"\\/\b\f\n\r\t";
      if (simple.find(e) != std::string_view::npos) {
        if (text) text->push_back(meant[simple.find(e)]);
        continue;
      }
      if (e != 'u') return false;
      long cp = hex4();
      if (cp < 0) return false;
      if (cp >= 0xD800 && cp <= 0xDBFF) {  // a pair
        if (!eat('\\') || !eat('u')) return false;
        const long low = hex4();
        if (low < 0xDC00 || low > 0xDFFF) return false;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        return false;
      }
      if (text) append_utf8(cp, text);
    }
    return eat('"');
  }

 private:
  bool eat(char c) {
    if (i_ >= s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  long hex4() {
    if (i_ + 4 > s_.size()) return -1;
    long v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_++];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    return v;
  }
  bool word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  bool number() {
    const size_t from = i_;
    eat('-');
    size_t digits = 0;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_, ++digits;
    if (digits == 0) return false;
    if (eat('.')) {
      digits = 0;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_, ++digits;
      if (digits == 0) return false;
    }
    return i_ > from;
  }
  bool value(std::string* text) {
    if (++depth_ > 64 || i_ >= s_.size()) return false;
    bool ok = false;
    const char c = s_[i_];
    if (c == '"') {
      ok = string(text);
    } else if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++i_;
      ok = eat(close);
      while (!ok) {
        if (c == '{' && (!string(nullptr) || !eat(':'))) break;
        if (!value(nullptr)) break;
        if (eat(close)) ok = true;
        else if (!eat(',')) break;
      }
    } else if (c == 't' || c == 'f' || c == 'n') {
      ok = word("true") || word("false") || word("null");
    } else {
      ok = number();
    }
    --depth_;
    return ok;
  }
  std::string_view s_;
  size_t i_ = 0;
  int depth_ = 0;
};

void check_json(const std::string& json, const char* what) {
  FUZZ_CHECK(valid_utf8(json), "%s: not valid UTF-8", what);
  FUZZ_CHECK(JsonReader(json).whole(), "%s: not JSON: [%.300s]", what, json.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  // JSON strings: valid JSON, valid UTF-8, and valid UTF-8 text read back unchanged.
  const std::string quoted = web::json_string(input);
  check_json(quoted, "json_string");
  std::string back;
  FUZZ_CHECK(JsonReader(quoted).string(&back), "json_string: unreadable");
  if (valid_utf8(input)) FUZZ_CHECK(back == input, "json_string changed valid text");

  // A form that passes its checks holds only what a run may be given.
  std::vector<web::FormField> fields;
  if (web::form_decode(input, &fields)) {
    for (const web::FormField& f : fields) {
      FUZZ_CHECK(f.name.find('\0') == std::string::npos && f.value.find('\0') == std::string::npos,
                 "a decoded field holds NUL");
    }
    web::SpeakRequest sr;
    std::vector<web::FieldError> errors;
    if (web::speak_request_from_form(fields, web::Lang::EN, &sr, &errors)) {
      const std::string& m = sr.checked_message;
      FUZZ_CHECK(!m.empty() && m.size() <= web::WEB_MESSAGE_MAX && m.size() <= RUN_MESSAGE_MAX,
                 "checked message of %zu bytes", m.size());
      FUZZ_CHECK(m.front() != ' ' && m.back() != ' ', "checked message not trimmed");
      FUZZ_CHECK(sr.page_type == "HTML" || sr.page_type == "VXML", "page type [%s]",
                 sr.page_type.c_str());
      FUZZ_CHECK(sr.lsn.size() <= RUN_LSN_MAX, "lsn of %zu bytes", sr.lsn.size());
      FUZZ_CHECK(!sr.mode.empty() && sr.mode.size() <= 10, "mode [%s]", sr.mode.c_str());
    }
  }

  // The answers: a GET shows the form; a POST (whose pack does not load) is refused, as JSON
  // when asked.
  static web::WebConfig cfg = [] {
    web::WebConfig c;
    c.tts = "/nonexistent/quorva-tts";
    c.config_dir = fuzz_scratch_dir() + "/no-pack";
    c.language_id = "1";
    c.pages_url = "/pages/";
    c.state_dir = fuzz_scratch_dir();
    return c;
  }();
  web::CgiServices services;
  services.nonce = [] { return std::string("n0nce"); };
  web::CgiRequest req;
  req.method = "GET";
  req.query = input;
  web::CgiResponse r = web::handle_request(req, &cfg, "", services);
  FUZZ_CHECK(r.status == 200, "GET answered %d", r.status);
  req.method = "POST";
  req.query.clear();
  req.body = input;
  req.content_type = "application/x-www-form-urlencoded";
  req.accept = "application/json";
  r = web::handle_request(req, &cfg, "", services);
  FUZZ_CHECK(r.status == 400 || r.status == 413 || r.status == 422 || r.status == 500,
             "POST answered %d", r.status);
  check_json(r.body, "POST answer");
  req.accept.clear();
  r = web::handle_request(req, &cfg, "", services);
  FUZZ_CHECK(r.status == 400 || r.status == 413 || r.status == 422 || r.status == 500,
             "POST page answered %d", r.status);
  return 0;
}

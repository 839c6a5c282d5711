// The result page: an HTML play page (or failed page) for a browser, or a VoiceXML document
// for a voice platform, carrying the sound's URL. The pages are written exactly as the calling
// services expect them, line by line, with one space after the last line and no final line
// feed. The URL comes from the caller's arguments, so it is escaped for where it stands.
#include "driver/result_page.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "config/messages.h"
#include "driver/html_escape.h"
#include "config/settings.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

// The page type is compared on this many characters at most.
constexpr size_t PAGE_TYPE_COMPARED = 99;

enum class Page { kHtmlPlay, kHtmlFailed, kVxmlMade, kVxmlFailed };

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

void add_percent_byte(std::string* out, unsigned char c) {
  out->push_back('%');
  out->push_back(HEX_DIGITS[c >> 4]);
  out->push_back(HEX_DIGITS[c & 0xF]);
}

// Appends text to *out, each byte for which keep is false percent-encoded.
template <typename Keep>
void append_percent_encoded(std::string* out, std::string_view text, Keep keep) {
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (keep(c)) out->push_back(ch);
    else add_percent_byte(out, c);
  }
}

// True for the bytes that stand for themselves in a URL path: letters, digits, "-._~", the
// sub-delimiters, ":", "@" and the separator "/". Everything else ("#", "?", "%", blanks,
// control bytes, bytes of 128 and above ...) would change which file the URL names.
bool is_path_byte(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr;
}

// The sound URL: the prefix, then the sound path below wwwroot (skipped by count, after one
// trailing separator of wwwroot is dropped), every backslash made a slash. The path part is
// percent-encoded where it is not a plain path byte; ordinary names pass unchanged. A sound
// path no longer than wwwroot has nothing below it: the prefix alone.
std::string sound_url(const RunSettings& s, const std::string& sound_path) {
  std::string root = s.wwwroot;
  if (!root.empty() && plat_is_sep(root.back())) root.pop_back();
  // No URL holds a raw control byte or DEL: in the prefix too they are percent-encoded.
  std::string url;
  append_percent_encoded(&url, s.url_prefix,
                         [](unsigned char c) { return c >= 0x20 && c != 0x7F; });
  tts_url_slashes(&url);
  if (sound_path.size() <= root.size()) return url;
  std::string below = sound_path.substr(root.size());
  tts_url_slashes(&below);
  append_percent_encoded(&url, below, is_path_byte);
  return url;
}

// The URL as the body of one ECMAScript string literal between apostrophes. Control bytes and
// bytes of 128 or above are percent-encoded (the same URL to a web server): they could end the
// literal (line terminators) or make the XML document ill-formed (no encoding is declared).
std::string js_literal_body(const std::string& url) {
  std::string out;
  out.reserve(url.size());
  for (char ch : url) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7F) {
      add_percent_byte(&out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

void add_line(std::string* page, const std::string& line) {
  page->append(line);
  page->push_back('\n');
}

void add_html_head(std::string* page, bool play, const std::string& images) {
  add_line(page, "<html>");
  add_line(page, "<HEAD>");
  add_line(page, play ? "<TITLE>Quorva Solutions Play Page</TITLE>"
                      : "<TITLE>Quorva Solutions Failed Page</TITLE>");
  add_line(page, "</HEAD>");
  add_line(page, "<BODY BACKGROUND=\"" + tts_html_escape(images) +
                     "/images/background.jpg\" FONT SIZE=3.5 TEXT=\"#000000\">");
  add_line(page, "<BR /><BR /><BR /><BR /><BR /><BR />");
  add_line(page, "<CENTER>");
  add_line(page, "<H3>");
  add_line(page, "<font color=\"orange\">");
}

std::string html_page(bool play, const std::string& url, const std::string& images) {
  std::string page;
  add_html_head(&page, play, images);
  if (play) {
    // Spelt as callers and stored pages expect it ("succesfully"): kept on purpose, do not correct.
    add_line(&page, "Sound file was succesfully created. Press button to play.");
  } else {
    add_line(&page, "Sound file was not created. Return back and check parameters.");
  }
  add_line(&page, "</font>");
  add_line(&page, "</H3>");
  add_line(&page, "</CENTER>");
  if (play) {
    add_line(&page, "<BR /><BR /><BR /><BR /><BR /><BR />");
    add_line(&page, "<CENTER>");
    add_line(&page, "<a href=\"" + tts_html_escape(url) + "\"><img border=\"0\" src=\"" +
                        tts_html_escape(images) + "/images/playButton.jpg\"></a>");
    add_line(&page, "</CENTER>");
  }
  add_line(&page, "</BODY>");
  page += "</html>\n ";
  return page;
}

std::string vxml_page(bool made, const std::string& url) {
  std::string page;
  add_line(&page, "<?xml version=\"1.0\"?>");
  add_line(&page, "<vxml version=\"2.0\">");
  if (made) {
    add_line(&page, "  <var name=\"__ERR_CODE__\" expr = \"0\" />");
    add_line(&page, "  <var name=\"__ERR_DETAILS__\" expr = \"''\" />");
  } else {
    add_line(&page, "  <var name=\"__ERR_CODE__\" expr = \"2\" />");
    add_line(&page, "  <var name=\"__ERR_DETAILS__\" expr = \"'Wrong Input parameters'\" />");
  }
  const std::string sound = made ? tts_html_escape(js_literal_body(url)) : std::string();
  add_line(&page, "  <var name=\"__SOUND__\" expr = \"'" + sound + "'\"/>");
  add_line(&page, "  <form id=\"QuorvaSound\">");
  add_line(&page, "    <catch event=\"error.semantic.ecmascript\">");
  add_line(&page, "      <var name=\"__ERR_CODE__\" expr = \"6\" />");
  add_line(&page, "      <var name=\"__ERR_DETAILS__\" expr = \"'Returned VXML execution error'\" />");
  add_line(&page, "      <return namelist=\"__ERR_CODE__ __ERR_DETAILS__\" />");
  add_line(&page, "    </catch>");
  add_line(&page, "    <block>");
  add_line(&page, "      <return namelist=\"__ERR_CODE__ __ERR_DETAILS__ __SOUND__\" />");
  add_line(&page, "    </block>");
  add_line(&page, "  </form>");
  page += "</vxml>\n ";
  return page;
}

}  // namespace

std::string tts_page_sound_url(const RunSettings& s, const std::string& sound_path, bool vxml) {
  std::string url = sound_url(s, sound_path);
  if (!vxml) return url;
  std::string out;
  out.reserve(url.size());
  append_percent_encoded(&out, url, [](unsigned char c) { return c < 0x80; });
  return out;
}

size_t tts_url_slashes(std::string* text) {
  for (char& c : *text) {
    if (c == '\\') c = '/';
  }
  return text->size();
}

bool tts_write_result_page(RunContext& run, const std::string& sound_path,
                           const std::string& page_path, const std::string& page_type,
                           bool generated, Statuses* statuses) {
  std::string type = page_type.substr(0, PAGE_TYPE_COMPARED);
  for (char& c : type) c = text_upper(c);

  Page which;
  if (type == "HTML") {
    which = generated ? Page::kHtmlPlay : Page::kHtmlFailed;
  } else if (type == "VXML") {
    which = generated ? Page::kVxmlMade : Page::kVxmlFailed;
  } else {
    status_report(run.log, statuses, MSG_WRONG_PAGE_TYPE, TTS_LL_ERR, page_type);
    which = Page::kHtmlFailed;
  }

  const std::string url = sound_url(run.settings, sound_path);
  std::string page;
  switch (which) {
    case Page::kHtmlPlay: page = html_page(true, url, run.settings.images_url); break;
    case Page::kHtmlFailed: page = html_page(false, url, run.settings.images_url); break;
    case Page::kVxmlMade: page = vxml_page(true, url); break;
    case Page::kVxmlFailed: page = vxml_page(false, url); break;
  }
  // Written whole under a temporary name and renamed: the caller never reads half a page. A
  // text file: on Windows its lines end in CR LF.
  std::string reason;
  if (!plat_write_text_file_atomic(page_path, page, &reason)) {
    status_report(run.log, statuses, MSG_PAGE_CANNOT_OPEN, TTS_LL_ERR, page_path, reason);
    return false;
  }
  return true;
}

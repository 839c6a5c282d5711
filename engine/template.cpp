// encode_template, decode_template and strRstr.
#include "engine/template.h"

#include <cstdio>

#include "config/messages.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

constexpr char QUOTE = '"';
constexpr std::string_view OPEN_MARK = "<<";
constexpr std::string_view CLOSE_MARK = ">>";

// Position of the quote that closes the part opened at open; a doubled quote belongs to the
// part. npos when there is none.
size_t closing_quote(std::string_view text, size_t open) {
  for (size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] != QUOTE) continue;
    if (i + 1 < text.size() && text[i + 1] == QUOTE) {
      ++i;
      continue;
    }
    return i;
  }
  return std::string_view::npos;
}

// The inside of a quoted part with each pair of adjacent quotes reduced to one.
std::string unquote(std::string_view inner) {
  std::string out;
  out.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    out.push_back(inner[i]);
    if (inner[i] == QUOTE && i + 1 < inner.size() && inner[i + 1] == QUOTE) ++i;
  }
  return out;
}

}  // namespace

std::optional<std::string> encode_template(Log& log, std::string_view text,
                                           std::vector<std::string>* literals,
                                           Statuses* statuses) {
  if (text.find(OPEN_MARK) != std::string_view::npos ||
      text.find(CLOSE_MARK) != std::string_view::npos) {
    status_report(log, statuses, MSG_TEMPLATE_FORBIDDEN, TTS_LL_ERR);
    return std::nullopt;
  }
  size_t quotes = 0;
  for (char c : text) quotes += (c == QUOTE);
  if (quotes % 2 != 0) {
    status_report(log, statuses, MSG_TEMPLATE_QUOTES, TTS_LL_ERR);
    return std::nullopt;
  }
  std::string work(text);
  if (quotes == 0) return work;
  // Each part of k characters becomes a placeholder of at most 4 + 10 characters.
  work.reserve(text.size() + quotes / 2 * 14);
  std::string span;
  for (int n = 0;; ++n) {
    char placeholder[24];
    int len = std::snprintf(placeholder, sizeof placeholder, "<<%d>>", n);
    size_t open = work.find(QUOTE);
    if (open == std::string::npos) break;
    size_t close = closing_quote(work, open);
    if (close == std::string_view::npos) {
      // Unreachable with an even count; refuse rather than guess.
      status_report(log, statuses, MSG_TEMPLATE_QUOTES, TTS_LL_ERR);
      return std::nullopt;
    }
    span.assign(work, open, close - open + 1);
    literals->push_back(unquote(std::string_view(span).substr(1, span.size() - 2)));
    strRstr(&work, span, std::string_view(placeholder, static_cast<size_t>(len)));
  }
  return work;
}

std::string_view decode_template(std::string_view word, const std::vector<std::string>& literals) {
  size_t open = word.find(OPEN_MARK);
  size_t close = word.find(CLOSE_MARK);
  if (open == std::string_view::npos || close == std::string_view::npos) return word;
  if (close < open + OPEN_MARK.size()) return word;
  int32_t n = text_to_int(word.substr(open + OPEN_MARK.size(), close - open - OPEN_MARK.size()));
  // Every placeholder comes from encode_template; a foreign number is left as it stands.
  if (n < 0 || static_cast<size_t>(n) >= literals.size()) return word;
  return literals[static_cast<size_t>(n)];
}

std::string* strRstr(std::string* buffer, std::string_view find, std::string_view replacement) {
  if (buffer == nullptr || find.data() == nullptr || replacement.data() == nullptr) {
    // Spelt as callers and stored pages expect it ("supplyed"): kept on purpose, do not correct.
    static constexpr char kMsg[] = "ERROR !! <strRstr> NULL supplyed ...\n";
    plat_console_write(kMsg, sizeof kMsg - 1);
    return nullptr;
  }
  size_t at = buffer->find(find);
  if (at == std::string::npos) return buffer;
  buffer->replace(at, find.size(), replacement);
  return buffer;
}

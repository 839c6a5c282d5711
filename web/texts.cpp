// Looking up a text, putting its values in, and choosing the language of a request.
#include "web/texts.h"

#include "platform/text.h"

namespace web {

// Picks the row by the number of id, so both tables must keep the order of Txt. Values are
// appended to out and never scanned again, so a value that itself contains "{1}" is shown as it
// is.
std::string tr(Lang lang, Txt id, std::initializer_list<std::string_view> values) {
  const TextRow* table = lang == Lang::EN ? TEXTS_EN : TEXTS_ES;
  const std::string_view text = table[static_cast<size_t>(id)].text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t brace = text.find('{', i);
    if (brace == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, brace - i));
    // "{N}" is the Nth value (from 1) when there is one; any other brace stands for itself.
    const size_t n = brace + 2 < text.size() && text[brace + 2] == '}'
                         ? static_cast<size_t>(text[brace + 1] - '1')
                         : values.size();
    // "{0}" gives -1, which wraps to a huge size_t and fails this test like any number without a
    // value. With no values at all, "{1} of {2}" comes out unchanged.
    if (n < values.size()) {
      out.append(values.begin()[n]);
      i = brace + 3;
    } else {
      out.push_back('{');
      // Steps over the brace alone, so that in "{{1}" the second brace can still start a
      // placeholder.
      i = brace + 1;
    }
  }
  return out;
}

const char* lang_code(Lang lang) { return lang == Lang::EN ? "en" : "es"; }

Lang choose_lang(std::string_view lang_field, std::string_view accept_language) {
  if (lang_field == "en") return Lang::EN;
  if (lang_field == "es") return Lang::ES;
  // Accept-Language: "en-US,en;q=0.9,es;q=0.8". The highest q of a Spanish or English range
  // wins; the first listed on a tie.
  Lang best = Lang::ES;
  // Starting at 0 with a strict comparison below means a range with q=0 never wins and a later tie
  // changes nothing.
  double best_q = 0;
  size_t pos = 0;
  // After the last item pos is size + 1, which ends the loop; an empty header gives one empty item
  // that matches neither language.
  while (pos <= accept_language.size()) {
    size_t end = accept_language.find(',', pos);
    if (end == std::string_view::npos) end = accept_language.size();
    std::string_view item = accept_language.substr(pos, end - pos);
    pos = end + 1;
    double q = 1;
    const size_t semi = item.find(';');
    if (semi != std::string_view::npos) {
      const size_t at = item.find("q=", semi);
      if (at != std::string_view::npos) {
        std::string_view v = item.substr(at + 2);
        // Read digit by digit up to the first other character: "0.8" gives 0, then adds 8 * 0.1.
        q = 0;
        double scale = 1;
        bool point = false;
        for (char c : v) {
          if (c == '.') {
            point = true;
          } else if (c >= '0' && c <= '9') {
            if (point) {
              scale /= 10;
              q += (c - '0') * scale;
            } else {
              q = q * 10 + (c - '0');
            }
          } else {
            break;
          }
        }
      }
      item = item.substr(0, semi);
    }
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // Only the part before the hyphen counts, in lower case: "EN-gb" becomes "en".
    std::string primary;
    for (char c : item.substr(0, item.find('-'))) primary += text_lower(c);
    if ((primary == "es" || primary == "en") && q > best_q) {
      best_q = q;
      best = primary == "en" ? Lang::EN : Lang::ES;
    }
  }
  return best;
}

}  // namespace web

// Matching typed words against the pack's rule names, folded as a keyword would be written.
#include "web/suggest.h"

#include <algorithm>
#include <string_view>

#include "langpack/language_table.h"
#include "platform/text.h"
#include "web/words.h"

namespace web {
namespace {

// The Latin-1 letters of Spanish in UTF-8 (after 0xC3), both cases, and the plain letter.
struct Fold {
  unsigned char lower, upper;
  char plain;
};
constexpr Fold FOLDS[] = {{0xA1, 0x81, 'A'}, {0xA9, 0x89, 'E'}, {0xAD, 0x8D, 'I'},
                          {0xB3, 0x93, 'O'}, {0xBA, 0x9A, 'U'}, {0xBC, 0x9C, 'U'},
                          {0xB1, 0x91, 'N'}};

constexpr size_t NEAR_MISS_MIN_LENGTH = 4;  // a shorter name is suggested only when it is exact

// Whether a and b differ by one letter inserted, removed or changed.
bool one_edit_apart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() == b.size()) return i < a.size() && a.substr(i + 1) == b.substr(i + 1);
  return a.substr(i) == b.substr(i + 1);
}

}  // namespace

std::string fold_keyword(const std::string& word) {
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c == 0xC3 && i + 1 < word.size()) {
      const unsigned char next = static_cast<unsigned char>(word[i + 1]);
      const Fold* f = std::find_if(std::begin(FOLDS), std::end(FOLDS), [next](const Fold& x) {
        return x.lower == next || x.upper == next;
      });
      if (f != std::end(FOLDS)) {
        out += f->plain;
        ++i;
        continue;
      }
    }
    out += text_upper(word[i]);
  }
  return out;
}

std::vector<Suggestion> keyword_suggestions(const std::string& message, const RuleList& rules) {
  std::vector<Suggestion> out;
  auto offer = [&](const WordSpan& w, const std::string& name) {
    for (const Suggestion& s : out) {
      if (s.keyword == name) return;
    }
    std::string m = message;
    m.replace(w.at, w.length, name);
    if (m != message) out.push_back({name, m});  // a keyword written as such is no suggestion
  };
  for (const WordSpan& w : blank_separated_words(message)) {
    const std::string folded = fold_keyword(message.substr(w.at, w.length));
    const Rule* exact = nullptr;
    const Rule* near = nullptr;
    for (const Rule& r : rules) {
      if (r.name == LANG_DEFAULT_RULE) continue;
      if (folded == r.name) exact = &r;
      if (!near && r.name.size() >= NEAR_MISS_MIN_LENGTH && one_edit_apart(folded, r.name)) {
        near = &r;
      }
    }
    if (exact) {
      offer(w, exact->name);
    } else if (near) {
      offer(w, near->name);
    }
  }
  return out;
}

}  // namespace web

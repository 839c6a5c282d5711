// The language file reader. Each file is read whole, descrambled read by read (positions
// restart with every read of at most LANG_READ_LIMIT bytes), cut into pieces at its line ends,
// and the pieces are classified: too long, end marker, blank or comment, section header, or a
// line for the rule or contents grammar. Sections tie their lines to the requested language.
#include "langpack/language_reader.h"

#include <algorithm>
#include <cstring>

#include "config/log.h"
#include "langpack/language_table.h"
#include "langpack/pack_log.h"
#include "langpack/rule_parser.h"
#include "langpack/rule_placer.h"
#include "langpack/scramble.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

enum class FileKind { RULES, CONTENTS };
enum class Step { NEXT, STOP, FAIL };

constexpr std::string_view COMMENT_OPEN = "<!--";
constexpr std::string_view DEFAULT_RULE_NAME = "DEFAULT";
// Bytes of a short rule line ("NAME : sound.wav"), for the room made before reading.
constexpr size_t USUAL_RULE_LINE = 16;
constexpr const char* NO_SECTION_NOTE = "no \"<LANGUAGE\" section header: nothing is loaded";

// Keeps the listener's position on the piece being examined; cleared when the load ends.
class PositionScope {
 public:
  PositionScope() = default;
  ~PositionScope() { pack_set_position(nullptr, 0); }
  PositionScope(const PositionScope&) = delete;
  PositionScope& operator=(const PositionScope&) = delete;
  void at(const std::string& file, int line) { pack_set_position(&file, line); }
};

bool is_blank_or_comment(std::string_view piece) {
  size_t i = 0;
  while (i < piece.size() && text_is_space(static_cast<unsigned char>(piece[i]))) ++i;
  return i == piece.size() || piece.substr(i).starts_with(COMMENT_OPEN);
}

std::string_view cut_at_cr(std::string_view piece, size_t from) {
  const size_t cr = piece.find('\r', from);
  return cr == std::string_view::npos ? piece : piece.substr(0, cr);
}

// The two checks of a language file, each with the message the start-up expects.
bool pack_file_exists(const std::string& path) {
  int64_t size = 0;
  if (plat_file_size(path, &size)) return true;
  pack_log(TTS_LL_ERR, "Unable to open file (%s)\n", path.c_str());
  return false;
}

bool read_pack_file(const std::string& path, std::string* text) {
  if (plat_read_file(path, text)) return true;
  pack_log(TTS_LL_ERR, "ERROR !! Unable to open .ini file - %s\n", path.c_str());
  return false;
}

// Cuts the file into pieces and hands each to fn(piece, line number) until fn stops or the
// piece limit is reached. A CR LF pair reads as one LF, as text-mode reading gives it. After
// each read the reader's own line end follows (CR LF after a rules read, LF after a contents
// read): a rules read thus also yields a piece holding only that CR, which is blank but counts
// towards the limit. A NUL ends its read.
template <typename Fn>
Step for_each_piece(std::string* text, FileKind kind, PackFileForm form, Fn fn) {
  std::string& t = *text;
  size_t count = 0;
  int line = 1;
  auto emit = [&](std::string_view piece) {
    if (++count > LANG_PIECE_LIMIT) return Step::STOP;
    return fn(piece, line);
  };
  for (size_t pos = 0; pos < t.size(); ++line) {
    const size_t lf = t.find('\n', pos);
    const size_t next = lf == std::string::npos ? t.size() : lf + 1;
    size_t end = next;
    if (lf != std::string::npos && lf > pos && t[lf - 1] == '\r') {
      t[lf - 1] = '\n';
      end = lf;
    }
    const std::string_view line_text(t.data() + pos, end - pos);
    // The line holds a LF only as its last byte, so its reads are plain cuts.
    for (size_t r = 0; r < line_text.size();) {
      const size_t n = std::min(line_text.size() - r, LANG_READ_LIMIT);
      char* read = t.data() + pos + r;
      r += n;
      if (form == PackFileForm::STORED) tts_descramble_line(read, n);
      const char* nul = static_cast<const char*>(std::memchr(read, '\0', n));
      std::string_view rest(read, nul ? static_cast<size_t>(nul - read) : n);
      // Descrambling may itself give a LF: the text splits there as well.
      for (size_t cut; (cut = rest.find('\n')) != std::string_view::npos;) {
        if (cut > 0) {
          const Step step = emit(rest.substr(0, cut));
          if (step != Step::NEXT) return step;
        }
        rest.remove_prefix(cut + 1);
      }
      if (kind == FileKind::RULES || !rest.empty()) {
        const Step step = emit(rest);
        if (step != Step::NEXT) return step;
      }
    }
    pos = next;
  }
  return Step::NEXT;
}

int32_t find_default_rule(const RuleList& rules) {
  for (size_t i = 0; i < rules.size(); ++i) {
    if (rules[i].name == DEFAULT_RULE_NAME) return static_cast<int32_t>(i);
  }
  return -1;
}

// State of one pass: the current section's identifier (-1 before the first header).
struct Section {
  int32_t id = -1;
  bool seen = false;
};

// Starts a section at its header. *has_base tells a base section ("=" in the header), whose
// language is *base. Logs and fails for the two faults a header can have.
bool identify_section(std::string_view header, int32_t requested, Section* section,
                      bool* has_base, int32_t* base) {
  section->seen = true;
  section->id = tts_identify_language(header, requested);
  if (section->id == -1) {
    pack_log(TTS_LL_ERR, "ERROR !! Unable to identify language: %.*s",
             static_cast<int>(header.size()), header.data());
    return false;
  }
  const size_t eq = header.find('=');
  *has_base = eq != std::string_view::npos;
  if (!*has_base) return true;
  *base = tts_identify_language(header.substr(eq + 1), requested);
  if (*base == 0) {
    pack_log(TTS_LL_ERR, "ERROR !! No such language exist: %.*s",
             static_cast<int>(header.size()), header.data());
    return false;
  }
  return true;
}

void log_base_undefined(std::string_view header) {
  pack_log(TTS_LL_ERR, "ERROR !! No such language defined: %.*s",
           static_cast<int>(header.size()), header.data());
}

void commit_rules(int32_t id, RulePlacer* rules) {
  Language language;
  language.id = id;
  language.rules = rules->take();
  tts_append_language(std::move(language));
}

bool rules_pass(const std::string& path, int32_t requested, PackFileForm form,
                PositionScope* position) {
  if (!pack_file_exists(path)) return false;
  default_rule_index = -1;
  std::string text;
  if (!read_pack_file(path, &text)) return false;

  Section section;
  RulePlacer rules;
  // Room for the rules the file likely holds (up to the most it can give), judged from its
  // size rather than by counting its lines, so that the rules are seldom moved while the list
  // grows. A file of shorter lines only makes the list grow.
  rules.reserve(std::min(text.size() / USUAL_RULE_LINE + 1, LANG_PIECE_LIMIT / 2));
  const Step end = for_each_piece(&text, FileKind::RULES, form, [&](std::string_view piece,
                                                                     int line_no) {
    position->at(path, line_no);
    if (piece.size() > LANG_LINE_LIMIT) {
      pack_log(TTS_LL_WARN, "WARNING !! rule description too long. Check .ini file");
      return Step::NEXT;
    }
    if (piece.starts_with(LANG_END_MARKER)) return Step::STOP;
    if (is_blank_or_comment(piece)) return Step::NEXT;
    piece = cut_at_cr(piece, 0);
    if (piece.find(LANG_SECTION_TAG) != std::string_view::npos) {
      // An identifier of 0 or less is not committed here: that section is lost.
      if (section.id > 0) commit_rules(section.id, &rules);
      rules.clear();
      bool has_base = false;
      int32_t base = 0;
      if (!identify_section(piece, requested, &section, &has_base, &base)) return Step::FAIL;
      if (has_base) {
        rules.assign(tts_get_rules(base));
        if (rules.size() == 0) {
          log_base_undefined(piece);
          return Step::FAIL;
        }
      }
      return Step::NEXT;
    }
    Rule rule;
    if (tts_read_rule_line(piece, &rule)) {
      rules.place(std::move(rule));
    } else {
      pack_log(TTS_LL_ERR, "ERROR !! rule [%.*s] is not applyed.", static_cast<int>(piece.size()),
               piece.data());
    }
    return Step::NEXT;
  });
  std::string().swap(text);  // no piece is looked at again: its memory can hold the rules
  if (end == Step::FAIL) return false;
  position->at(path, 0);
  if (!section.seen) {
    pack_tell(TTS_LL_ERR, NO_SECTION_NOTE);  // the log stays silent here
    return false;
  }
  commit_rules(section.id, &rules);
  default_rule_index = find_default_rule(tts_get_rules(requested));
  return true;
}

bool contents_pass(const std::string& path, int32_t requested, PackFileForm form,
                   PositionScope* position) {
  std::string text;
  if (!pack_file_exists(path) || !read_pack_file(path, &text)) return false;

  Section section;
  ContentsList contents;
  std::string line;  // the grammar takes a whole string
  const Step end = for_each_piece(&text, FileKind::CONTENTS, form, [&](std::string_view piece,
                                                                        int line_no) {
    position->at(path, line_no);
    if (piece.size() > LANG_LINE_LIMIT) {
      pack_log(TTS_LL_WARN, "WARNING !! contents description too long. Check .ini file");
      return Step::NEXT;
    }
    if (piece.starts_with(LANG_END_MARKER)) return Step::STOP;
    if (is_blank_or_comment(piece)) return Step::NEXT;
    // A CR at the very start stays; the cut falls at the next one.
    piece = cut_at_cr(piece, 1);
    if (piece.find(LANG_SECTION_TAG) != std::string_view::npos) {
      if (section.id > 0) tts_set_contents(section.id, contents);
      contents.clear();
      bool has_base = false;
      int32_t base = 0;
      if (!identify_section(piece, requested, &section, &has_base, &base)) return Step::FAIL;
      if (has_base) {
        contents = tts_get_contents(base);
        if (contents.empty()) {
          log_base_undefined(piece);
          return Step::FAIL;
        }
      }
      return Step::NEXT;
    }
    line.assign(piece);
    if (!tts_parse_contents(line, &contents)) {
      pack_log(TTS_LL_ERR, "ERROR !! contents [%s] is not applyed.", line.c_str());
    }
    return Step::NEXT;
  });
  if (end == Step::FAIL) return false;
  position->at(path, 0);
  if (!section.seen) {
    pack_tell(TTS_LL_ERR, NO_SECTION_NOTE);  // the log stays silent here
    return false;
  }
  tts_set_contents(section.id, contents);
  return true;
}

}  // namespace

int32_t tts_identify_language(std::string_view, int32_t requested) { return requested; }

bool tts_load_language(const std::string& rules_path, const std::string& contents_path,
                       int32_t id, int32_t mode) {
  return tts_load_language(rules_path, contents_path, id, mode, PackFileForm::STORED);
}

bool tts_load_language(const std::string& rules_path, const std::string& contents_path,
                       int32_t id, int32_t mode, PackFileForm form) {
  PositionScope position;
  position.at(rules_path, 0);
  if (!rules_pass(rules_path, id, form, &position)) return false;
  if (mode != 1) return true;
  position.at(contents_path, 0);
  return contents_pass(contents_path, id, form, &position);
}

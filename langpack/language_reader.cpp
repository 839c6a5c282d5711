// The language file reader. Each file is read whole (up to LANG_FILE_LIMIT bytes), descrambled
// read by read (positions restart with every read of at most LANG_READ_LIMIT bytes), cut into
// pieces at its line ends, and the pieces are classified: too long, end marker, blank or
// comment, section header, or a line for the rule or contents grammar. Both files share the
// classification and the section headers; what a section holds differs (RuleSections,
// ContentsSections). Sections tie their lines to the requested language.
#include "langpack/language_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "config/log.h"
#include "config/messages.h"
#include "langpack/language_table.h"
#include "langpack/rule_focus.h"
#include "langpack/rule_parser.h"
#include "langpack/rule_placer.h"
#include "langpack/scramble.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace {

enum class FileKind { RULES, CONTENTS };
enum class Step { NEXT, STOP, FAIL };

// What tells the two files apart in the steps they share.
struct FileRules {
  FileKind kind;
  const char* too_long;  // the warning for an over-long piece
  size_t cr_from;        // where the cut at a CR starts looking (1: a CR at the very start stays)
};
constexpr FileRules RULES_FILE{FileKind::RULES, MSG_RULE_PIECE_TOO_LONG, 0};
constexpr FileRules CONTENTS_FILE{FileKind::CONTENTS, MSG_CONTENTS_PIECE_TOO_LONG, 1};

// Bytes of a short rule line ("NAME : sound.wav"), for the room made before reading.
constexpr size_t USUAL_RULE_LINE = 16;
constexpr const char* NO_SECTION_NOTE = "no \"<LANGUAGE\" section header: nothing is loaded";

std::string_view cut_at_cr(std::string_view piece, size_t from) {
  const size_t cr = piece.find('\r', from);
  return cr == std::string_view::npos ? piece : piece.substr(0, cr);
}

// The message of a file that cannot be read, and on a line of its own the system's reason when
// there is one.
void log_cannot_open(const std::string& path, const std::string& reason, PackReport* report) {
  report->fail(TTS_LL_ERR, MSG_INI_CANNOT_OPEN, path, reason);
}

// Reads the whole file. Only a regular file is read (a FIFO is never waited on, a device never
// read), and never more than LANG_FILE_LIMIT bytes, so a file that grows meanwhile costs at
// most that before it is refused. A file that cannot be opened is told apart from one that is
// not there at all by its directory entry, each with its own message.
template <typename Sections>
bool read_pack_file(const std::string& path, Sections* sections, PlatReadBuffer* text,
                    PackReport* report) {
  std::string reason;
  if (!plat_read_regular_file(path, static_cast<size_t>(LANG_FILE_LIMIT), text, &reason)) {
    std::string why;
    int64_t ignored = 0;
    if (!plat_file_size(path, &ignored, &why)) {
      report->fail(TTS_LL_ERR, MSG_PACK_FILE_CANNOT_OPEN, path, why);
      return false;
    }
    sections->file_found();
    log_cannot_open(path, reason, report);
    return false;
  }
  sections->file_found();
  return true;
}

// Cuts the file into pieces and hands each to fn(piece, line number, whether the piece
// certainly holds no CR) until fn stops or the piece limit is reached. A CR LF pair reads as
// one LF, as text-mode reading gives it. After each read the reader's own line end follows (CR
// LF after a rules read, LF after a contents read): a rules read thus also yields a piece
// holding only that CR, which is blank but counts towards the limit. A NUL ends its read.
template <typename Fn>
Step for_each_piece(PlatReadBuffer* text, FileKind kind, PackFileForm form, Fn fn) {
  const std::string_view t(text->data(), text->size());
  char* const bytes = text->data();
  size_t count = 0;
  int line = 1;
  auto emit = [&](std::string_view piece, bool no_cr = false) {
    if (++count > LANG_PIECE_LIMIT) return Step::STOP;
    // An empty piece (the one after every rules read) is blank: it counts, and says nothing.
    if (piece.empty()) return Step::NEXT;
    return fn(piece, line, no_cr);
  };
  for (size_t pos = 0; pos < t.size(); ++line) {
    if (form == PackFileForm::STORED) {
      // The usual line, found and descrambled in one pass: one read ended by its LF, holding
      // no CR, NUL or further LF.
      const size_t n = tts_descramble_plain_line(bytes + pos, t.size() - pos);
      if (n != 0) {
        if (n > 1) {
          const Step step = emit(std::string_view(bytes + pos, n - 1), true);
          if (step != Step::NEXT) return step;
        }
        if (kind == FileKind::RULES) {
          const Step step = emit(std::string_view());
          if (step != Step::NEXT) return step;
        }
        pos += n;
        continue;
      }
    }
    const size_t lf = t.find('\n', pos);
    const size_t next = lf == std::string::npos ? t.size() : lf + 1;
    size_t end = next;
    if (lf != std::string::npos && lf > pos && t[lf - 1] == '\r') {
      bytes[lf - 1] = '\n';
      end = lf;
    }
    const std::string_view line_text(t.data() + pos, end - pos);
    // The line holds a LF only as its last byte, so its reads are plain cuts.
    for (size_t r = 0; r < line_text.size();) {
      const size_t n = std::min(line_text.size() - r, LANG_READ_LIMIT);
      char* read = bytes + pos + r;
      r += n;
      if (form == PackFileForm::STORED && !tts_descramble_read(read, n)) {
        // The usual read: one piece, ended by its last byte when that is a LF or a NUL, and
        // holding a CR at most as its last byte.
        const char last = read[n - 1];
        const size_t length = last == '\n' || last == '\0' ? n - 1 : n;
        if (length > 0 || (kind == FileKind::RULES && last != '\n')) {
          const Step step = emit(std::string_view(read, length), last != '\r');
          if (step != Step::NEXT) return step;
        }
        if (last == '\n' && kind == FileKind::RULES) {
          const Step step = emit(std::string_view());
          if (step != Step::NEXT) return step;
        }
        continue;
      }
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
    if (rules[i].name == LANG_DEFAULT_RULE) return static_cast<int32_t>(i);
  }
  return -1;
}

// The rules of the section being read. A section that starts empty places its rules as they
// come; a base section keeps its own rules in reading order beside the position of the entry it
// began from, so that no section copies another (tts_section_rules gives its whole list).
// With a focus, a rule it cannot select is judged and left out; should the section keep no
// rule at all, its first such rule stands in for the others, so that the list is empty
// exactly when the whole list would be (its name occurs nowhere in the message). A quiet
// focus judges neither the lines before the first header nor, once the stand-in is found,
// the lines it passes over.
class RuleSections {
 public:
  RuleSections(LanguageTable* table, const RuleFocus* focus) : table_(table), focus_(focus) {}
  void file_found() { table_->default_rule_index = -1; }
  void reserve_for(size_t bytes) {
    // Room for the rules the file likely holds (up to the most it can give), judged from its
    // size rather than by counting its lines; a file of shorter lines only makes the list grow.
    // A focused load keeps a few.
    if (focus_ == nullptr) {
      placer_.reserve(std::min(bytes / USUAL_RULE_LINE + 1, LANG_PIECE_LIMIT / 2));
    }
  }
  void line(std::string_view piece, bool in_section, PackReport* report) {
    if (focus_ != nullptr) {
      if (focus_->quiet() && (!in_section || (stand_in_ && focus_->passes_over(piece)))) return;
      // A rule is built only for a line the focus keeps.
      std::string_view name;
      if (!tts_check_rule_line(piece, &name, report)) return not_applied(piece, report);
      if (!in_section) return;  // the first header drops it
      // The line is accepted: building its rule says nothing, and keeps no note.
      PackReport log_only(report->sink(), nullptr, report->statuses());
      if (!focus_->can_select(name)) {
        if (!stand_in_) {
          stand_in_.emplace();
          tts_read_rule_line(piece, &*stand_in_, &log_only);
        }
        return;
      }
      Rule rule;
      tts_read_rule_line(piece, &rule, &log_only);
      keep(std::move(rule));
      return;
    }
    Rule rule;
    if (!tts_read_rule_line(piece, &rule, report)) return not_applied(piece, report);
    if (in_section) keep(std::move(rule));  // else the first header drops it
  }
  void commit(int32_t id) {
    Language language;
    language.id = id;
    language.base_entry = base_entry_;
    language.rules = base_entry_ >= 0 ? std::move(own_) : placer_.take();
    // A base section began from a list that is not empty.
    if (base_entry_ < 0 && language.rules.empty() && stand_in_) {
      language.rules.push_back(std::move(*stand_in_));
    }
    own_ = RuleList();
    stand_in_.reset();
    tts_append_language(*table_, std::move(language));
  }
  void start_empty() {
    placer_.clear();
    own_.clear();
    stand_in_.reset();
    base_entry_ = -1;
  }
  // False when the table holds no rules for the base identifier.
  bool start_from(int32_t base) {
    start_empty();
    const int64_t index = tts_language_index(*table_, base);
    if (index < 0 || tts_language_at(*table_, static_cast<size_t>(index))->rules.empty()) {
      return false;
    }
    base_entry_ = index;
    return true;
  }
  void finish(int32_t requested) {
    table_->default_rule_index = find_default_rule(tts_get_rules(*table_, requested));
  }
  void abandon() {}

 private:
  static void not_applied(std::string_view piece, PackReport* report) {
    report->log(TTS_LL_ERR, MSG_RULE_NOT_APPLIED, static_cast<int>(piece.size()), piece.data());
  }
  void keep(Rule&& rule) {
    if (base_entry_ >= 0) own_.push_back(std::move(rule)); else placer_.place(std::move(rule));
  }

  LanguageTable* table_;
  const RuleFocus* focus_;
  RulePlacer placer_;
  RuleList own_;
  std::optional<Rule> stand_in_;
  int64_t base_entry_ = -1;
};

// The contents of the section being read. A header gives the table the current list; the
// table's list is read back only by a base section that follows at once, and a base section
// extends that very list, so the hand-over waits until the list is done with (or another
// header empties it): no header copies the list.
// With names (sorted), a line that names none of them is left out once the list has an entry.
class ContentsSections {
 public:
  explicit ContentsSections(LanguageTable* table, const std::vector<std::string>* names = nullptr)
      : table_(table), names_(names) {}
  void file_found() {}
  void reserve_for(size_t) {}
  void line(std::string_view piece, bool, PackReport* report) {
    if (names_ != nullptr && !current_.empty()) {
      const size_t colon = piece.find(':');
      if (colon != std::string_view::npos &&
          !std::binary_search(names_->begin(), names_->end(), piece.substr(0, colon))) {
        return;
      }
    }
    line_.assign(piece);  // the grammar takes a whole string
    if (!tts_parse_contents(line_, &current_, report)) {
      report->log(TTS_LL_ERR, MSG_CONTENTS_NOT_APPLIED, line_.c_str());
    }
  }
  void commit(int32_t id) {
    if (pending_ && pending_id_ != id) hand_over(true);
    pending_ = true;
    pending_id_ = id;
    pending_size_ = current_.size();
  }
  void start_empty() {
    hand_over();
    current_.clear();
  }
  // False when the table holds no contents for the base identifier.
  bool start_from(int32_t base) {
    if (!(pending_ && pending_id_ == base && pending_size_ == current_.size())) {
      hand_over();
      current_ = tts_get_contents(*table_, base);
    }
    return !current_.empty();
  }
  void finish(int32_t) { hand_over(); }
  void abandon() { hand_over(); }

 private:
  // The table takes what the last header gave it. The current list is moved there when it is
  // that very list and the caller no longer needs it, and copied otherwise.
  void hand_over(bool keep_current = false) {
    if (!pending_) return;
    pending_ = false;
    const auto end = current_.begin() + static_cast<std::ptrdiff_t>(pending_size_);
    if (!keep_current && pending_size_ == current_.size()) {
      tts_set_contents(*table_, pending_id_, std::move(current_));
      current_.clear();
    } else {
      tts_set_contents(*table_, pending_id_, ContentsList(current_.begin(), end));
    }
  }

  LanguageTable* table_;
  const std::vector<std::string>* names_;
  ContentsList current_;
  std::string line_;
  bool pending_ = false;
  int32_t pending_id_ = 0;
  size_t pending_size_ = 0;
};

// State of one pass: the current section's identifier (-1 before the first header).
struct Section {
  int32_t id = -1;
  bool seen = false;
};

// One piece of either file, classified; lines go to the grammar, headers end the current
// section and start the next one, empty or from its base.
template <typename Sections>
Step examine_piece(std::string_view piece, bool no_cr, const FileRules& file,
                   int32_t requested, Section* section, Sections* sections, PackReport* report) {
  if (piece.size() > LANG_LINE_LIMIT) {
    report->log(TTS_LL_WARN, "%s", file.too_long);
    return Step::NEXT;
  }
  if (piece.starts_with(LANG_END_MARKER)) return Step::STOP;
  if (tts_is_blank_or_comment(piece)) return Step::NEXT;
  if (!no_cr) piece = cut_at_cr(piece, file.cr_from);
  if (piece.find(LANG_SECTION_TAG) == std::string_view::npos) {
    sections->line(piece, section->seen, report);
    return Step::NEXT;
  }
  // An identifier of 0 or less is not committed here: that section is lost.
  if (section->id > 0) sections->commit(section->id);
  section->seen = true;
  section->id = tts_identify_language(piece, requested);
  const int header_size = static_cast<int>(piece.size());
  if (section->id == -1) {
    report->log(TTS_LL_ERR, MSG_LANGUAGE_UNIDENTIFIED, header_size, piece.data());
    return Step::FAIL;
  }
  const size_t eq = piece.find('=');
  if (eq == std::string_view::npos) {
    sections->start_empty();
    return Step::NEXT;
  }
  const int32_t base = tts_identify_language(piece.substr(eq + 1), requested);
  if (base == 0) {
    report->log(TTS_LL_ERR, MSG_NO_SUCH_LANGUAGE, header_size, piece.data());
    return Step::FAIL;
  }
  if (!sections->start_from(base)) {
    report->log(TTS_LL_ERR, MSG_LANGUAGE_UNDEFINED, header_size, piece.data());
    return Step::FAIL;
  }
  return Step::NEXT;
}

// The pieces of one file's text and the last section's commit.
template <typename Sections>
bool examine_text(const std::string& path, PlatReadBuffer* text, const FileRules& file,
                  int32_t requested, PackFileForm form, Sections* sections, PackReport* report) {
  sections->reserve_for(text->size());

  Section section;
  const Step end = for_each_piece(text, file.kind, form, [&](std::string_view piece,
                                                               int line_no, bool no_cr) {
    report->at(&path, line_no);
    return examine_piece(piece, no_cr, file, requested, &section, sections, report);
  });
  text->clear();  // no piece is looked at again: its memory can hold the lists
  report->at(&path, 0);
  if (end == Step::FAIL) {
    sections->abandon();
    return false;
  }
  if (!section.seen) {
    report->note(TTS_LL_ERR, NO_SECTION_NOTE);  // the log stays silent here
    return false;
  }
  sections->commit(section.id);
  sections->finish(requested);
  return true;
}

// One pass over one file: its two checks, its pieces, and the last section's commit.
template <typename Sections>
bool read_pass(const std::string& path, const FileRules& file, int32_t requested,
               PackFileForm form, Sections* sections, PackReport* report) {
  report->at(&path, 0);
  PlatReadBuffer text;
  if (!read_pack_file(path, sections, &text, report)) return false;
  return examine_text(path, &text, file, requested, form, sections, report);
}

// The same over the text of the file at path that the caller has read.
template <typename Sections>
bool given_pass(const std::string& path, const std::string& given, const FileRules& file,
                int32_t requested, PackFileForm form, Sections* sections, PackReport* report) {
  report->at(&path, 0);
  PlatReadBuffer text;
  text.resize(given.size());
  if (!given.empty()) std::memcpy(text.data(), given.data(), given.size());
  sections->file_found();
  return examine_text(path, &text, file, requested, form, sections, report);
}

}  // namespace

int32_t tts_identify_language(std::string_view, int32_t requested) { return requested; }

bool tts_load_language(Log& log, LanguageTable& table, const std::string& rules_path,
                       const std::string& contents_path, int32_t id, int32_t mode) {
  return tts_load_language(log, table, rules_path, contents_path, id, mode, PackFileForm::STORED);
}

bool tts_load_language(Log& log, LanguageTable& table, const std::string& rules_path,
                       const std::string& contents_path, int32_t id, int32_t mode,
                       PackFileForm form, PackNotes* notes, const RuleFocus* focus,
                       Statuses* statuses) {
  PackReport report(&log, notes, statuses);
  {
    RuleSections rules(&table, focus);
    if (!read_pass(rules_path, RULES_FILE, id, form, &rules, &report)) return false;
  }
  if (mode != 1) return true;
  std::vector<std::string> names;
  const bool focus_contents = focus != nullptr && focus->contents();
  if (focus_contents) {
    // The recordings the kept rules name: every name the engine looks the contents up by.
    for (const Rule& rule : tts_get_rules(table, id)) {
      for (const PromptItem& item : rule.prompts) names.push_back(item.text);
    }
    std::sort(names.begin(), names.end());
  }
  ContentsSections contents(&table, focus_contents ? &names : nullptr);
  return read_pass(contents_path, CONTENTS_FILE, id, form, &contents, &report);
}

bool tts_load_language_text(Log& log, LanguageTable& table, const std::string& rules_path,
                            const std::string& rules_text, const std::string& contents_path,
                            const std::string& contents_text, int32_t id, int32_t mode,
                            PackFileForm form, PackNotes* notes) {
  PackReport report(&log, notes);
  {
    RuleSections rules(&table, nullptr);
    if (!given_pass(rules_path, rules_text, RULES_FILE, id, form, &rules, &report)) return false;
  }
  if (mode != 1) return true;
  ContentsSections contents(&table);
  return given_pass(contents_path, contents_text, CONTENTS_FILE, id, form, &contents, &report);
}

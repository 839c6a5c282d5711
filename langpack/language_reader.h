// Reads the scrambled rules file (and, in mode 1, the contents file) of a language pack into
// the LanguageTable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "langpack/language_table.h"
#include "langpack/pack_log.h"
#include "platform/text.h"

class RuleFocus;

// Most bytes of one line of a language file, its line end not counted; a longer line is
// skipped with a warning.
constexpr size_t LANG_LINE_LIMIT = 1022;
// Most pieces examined per file. In the rules file every line counts twice, so at most half
// as many rule lines are read.
constexpr size_t LANG_PIECE_LIMIT = 10000;
// A line that begins with this, at its first character, ends the file.
constexpr std::string_view LANG_END_MARKER = "<!- EOF ->";
constexpr std::string_view LANG_SECTION_TAG = "<LANGUAGE";
// Starts a comment: the rest of a rule line, or a whole line that begins with it.
constexpr std::string_view LANG_COMMENT_OPEN = "<!--";

// A piece of a language file that says nothing: blank, or a comment after any white space.
inline bool tts_is_blank_or_comment(std::string_view piece) {
  size_t i = 0;
  while (i < piece.size() && text_is_space(static_cast<unsigned char>(piece[i]))) ++i;
  return i == piece.size() || piece.substr(i).starts_with(LANG_COMMENT_OPEN);
}
// Largest language file read. A larger one (or a device that never ends) is refused as a file
// that cannot be opened, before or as soon as its bytes pass the limit.
constexpr int64_t LANG_FILE_LIMIT = int64_t{64} << 20;

// True when the pack was loaded into table; every fault is logged with its own message.
bool tts_load_language(Log& log, LanguageTable& table, const std::string& rules_path,
                       const std::string& contents_path, int32_t id, int32_t mode);

// How the files handed to the reader are stored. The system reads only the stored form; the
// pack tools also check plain files, through the very same reader.
enum class PackFileForm { STORED, PLAIN };
// With notes, every message of the load is also kept there with its file and line, whatever
// the log threshold, and so is the one fault the log passes over (a file without any section).
// With a focus (a run's message), every line is judged and logged as without one, but the table
// holds only the rules the message can select, in their order (rule_focus.h): the run's
// selection, its DEFAULT fallback and its messages are those of the whole list.
// With statuses, every message goes there, in order, instead of to the log.
bool tts_load_language(Log& log, LanguageTable& table, const std::string& rules_path,
                       const std::string& contents_path, int32_t id, int32_t mode,
                       PackFileForm form, PackNotes* notes = nullptr,
                       const RuleFocus* focus = nullptr, Statuses* statuses = nullptr);
// The same over texts the caller has read from those paths (the paths name them in the
// messages and notes), for a tool that also needs the files' bytes.
bool tts_load_language_text(Log& log, LanguageTable& table, const std::string& rules_path,
                            const std::string& rules_text, const std::string& contents_path,
                            const std::string& contents_text, int32_t id, int32_t mode,
                            PackFileForm form, PackNotes* notes = nullptr);

// Descrambles one stored line in place (positions from 0, the line's LF included).
void tts_descramble_line(char* line, size_t length);
// The same, telling whether the line holds a LF, a NUL or a CR before its last byte once
// descrambled (where the reader cuts it further).
bool tts_descramble_read(char* line, size_t length);
// Descrambles in place the usual stored line at the start of text (size bytes): plain text up
// to its LF within the first read, where the text holds whole pairs of 16-byte blocks up to
// just past the LF. Returns its length with the LF; 0, with the text as it was, for any other
// line (which the reader cuts and descrambles the general way).
size_t tts_descramble_plain_line(char* text, size_t size);

// The language identifier of a header text (or of the text after its "="); -1 when the text is
// not identified. Every text is taken as the requested language.
int32_t tts_identify_language(std::string_view header, int32_t requested);

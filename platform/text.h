// Byte-string helpers shared by every subsystem: the character classes and the
// text-to-integer rule. Texts are plain bytes; no byte of 128 or above is in any class.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline bool text_is_space(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }
inline bool text_is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool text_is_letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline char text_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
inline char text_upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// The line of text that starts at *pos, without its line feed, and *pos moved to the next one;
// false once the text is used up (a last line without a line feed is a line).
bool text_next_line(std::string_view text, size_t* pos, std::string_view* line);

// The text without the blanks (space, tab, CR) at either end: the fields of the line-based
// files the tools and the web read (settings, transcripts).
std::string_view text_trim_blanks(std::string_view text);

// The next line of a line-based file (settings, transcripts) from *pos that is neither blank
// nor a "#" comment: *line without the blanks at its ends, *raw (when given) as it stands.
// *number counts every line passed, from 1, so it is the line's number when *number starts at
// 0; false once the text is used up.
bool text_next_content_line(std::string_view text, size_t* pos, int* number,
                            std::string_view* line, std::string_view* raw = nullptr);

// The text-to-integer rule: skip leading white space, take an optional sign and the decimal
// digits after it, stop at the first other character; no digits give 0. Values outside the
// signed 32-bit range saturate at its bounds.
int32_t text_to_int(std::string_view text);
// The same rule over 64 bits (saturating), for callers that need the full magnitude.
int64_t text_to_int64(std::string_view text);

// The strict reading, for what the pack tools and the web front end are given (options,
// settings, transcripts): an optional "+" or "-" and one or more decimal digits, nothing else
// (no blanks), whose value lies in [lo, hi]. False, *value untouched, otherwise; a typing
// mistake is then an error, not a silent 0.
bool text_parse_int(std::string_view text, int64_t lo, int64_t hi, int64_t* value);
bool text_parse_int(std::string_view text, int32_t lo, int32_t hi, int32_t* value);

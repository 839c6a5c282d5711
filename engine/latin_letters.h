// Letters of other Latin alphabets in spelled text: the character at the start of a text
// (UTF-8 first, so that its bytes are never read as Latin-1 letters, else one Latin-1 byte) and
// the base letters a language spells it by (ç by c, ß by s s). Header only, like
// language_support.h: the language libraries use it without linking the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The length of the well-formed UTF-8 sequence of two to four bytes at the start of text, or 0.
inline size_t utf8_length(std::string_view text) {
  if (text.empty()) return 0;
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  size_t len = 0;
  if (lead >= 0xC2 && lead <= 0xDF) len = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) len = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) len = 4;
  if (len == 0 || text.size() < len) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 0;
  }
  return len;
}

// The code point of the character at the start of text (not empty) and the bytes it takes: a
// UTF-8 sequence, otherwise one Latin-1 byte, whose code point is the byte itself.
inline size_t decode_latin_character(std::string_view text, uint32_t* code) {
  const size_t len = utf8_length(text);
  if (len == 0) {
    *code = static_cast<unsigned char>(text[0]);
    return 1;
  }
  constexpr unsigned char LEAD_BITS[] = {0, 0, 0x1F, 0x0F, 0x07};
  uint32_t c = static_cast<unsigned char>(text[0]) & LEAD_BITS[len];
  for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
  *code = c;
  return len;
}

namespace latin_letters_detail {
// One character per code point, upper and lower case alike: a base letter, '.' for none, or a
// code for two letters (A: a e, T: t h, S: s s, J: i j, O: o e).
// Latin-1 from U+00C0 (À ... ÿ; × and ÷ are no letters).
constexpr std::string_view LATIN_1_BASES =
    "aaaaaaAceeeeiiiidnooooo.ouuuuyTSaaaaaaAceeeeiiiidnooooo.ouuuuyTy";
// Latin Extended-A from U+0100 (Polish, Czech, Turkish, ...).
constexpr std::string_view EXTENDED_A_BASES =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiJJjjkkkllllllllllnnnnnnnnnooooooOO"
    "rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
constexpr uint32_t FIRST_LATIN_1 = 0xC0;
constexpr uint32_t FIRST_EXTENDED_A = 0x100;

constexpr std::string_view letters_of(char b) {
  constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz";
  switch (b) {
    case '.': return {};
    case 'A': return "a e";
    case 'T': return "t h";
    case 'S': return "s s";
    case 'J': return "i j";
    case 'O': return "o e";
    default: return LETTERS.substr(static_cast<size_t>(b - 'a'), 1);
  }
}
}  // namespace latin_letters_detail

// The base letters of a Latin letter outside a-z (ª and º, the letters of Latin-1 and of Latin
// Extended-A), lower case and blank-separated ("c" for ç, "s s" for ß); empty for any other
// code point.
constexpr std::string_view latin_base_letters(uint32_t code) {
  using namespace latin_letters_detail;
  if (code == 0xAA) return "a";
  if (code == 0xBA) return "o";
  if (code >= FIRST_LATIN_1 && code - FIRST_LATIN_1 < LATIN_1_BASES.size()) {
    return letters_of(LATIN_1_BASES[code - FIRST_LATIN_1]);
  }
  if (code >= FIRST_EXTENDED_A && code - FIRST_EXTENDED_A < EXTENDED_A_BASES.size()) {
    return letters_of(EXTENDED_A_BASES[code - FIRST_EXTENDED_A]);
  }
  return {};
}

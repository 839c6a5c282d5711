// The substitution that names a prompt's encoded recording (.dat file). The loader and the
// pack tools share this one table, so a pack named by the tools is always found by the loader.
//
// Alphabet: 21 punctuation marks that may stand in file names on Windows and on Linux, the
// digits, and both letter cases. "~" is left out of the punctuation: on file systems that keep
// 8.3 short names, a long name such as "ABCDEF~1.dat" can resolve to another file's short name.
// Letters map to letters through one shuffle applied to both cases alike ("a"->"t" and
// "A"->"T"), so two names that differ other than in letter case still differ on a file system
// that ignores case. Digits and punctuation are shuffled among themselves. No character maps
// to itself.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Names of this many characters or more have no .dat name.
constexpr size_t DAT_NAME_LIMIT = 50;

constexpr std::string_view DAT_NAME_PLAIN =
    "!#$%&'()+,-;=@[]^_`{}0123456789"
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view DAT_NAME_CODED =
    ",%^3=;5!{}97'-18]0)$+#4&@6(2[`_"
    "tgfupamnjilkqdwzeshxroycvb"
    "TGFUPAMNJILKQDWZESHXROYCVB";
static_assert(DAT_NAME_PLAIN.size() == 83 && DAT_NAME_CODED.size() == 83);

namespace dat_name_detail {
// The byte table that takes each character of `from` to the one at its place in `to`, and
// every other byte to itself.
constexpr std::array<unsigned char, 256> substitution(std::string_view from, std::string_view to) {
  std::array<unsigned char, 256> t{};
  for (size_t c = 0; c < t.size(); ++c) t[c] = static_cast<unsigned char>(c);
  for (size_t i = 0; i < from.size(); ++i) {
    t[static_cast<unsigned char>(from[i])] = static_cast<unsigned char>(to[i]);
  }
  return t;
}
}  // namespace dat_name_detail

constexpr std::array<unsigned char, 256> DAT_NAME_TABLE =
    dat_name_detail::substitution(DAT_NAME_PLAIN, DAT_NAME_CODED);
// The way back, for tools that show which prompt a .dat file holds.
constexpr std::array<unsigned char, 256> DAT_NAME_INVERSE =
    dat_name_detail::substitution(DAT_NAME_CODED, DAT_NAME_PLAIN);

// One character through the substitution; characters outside the alphabet stay as they are.
constexpr char dat_name_char(char c) {
  return static_cast<char>(DAT_NAME_TABLE[static_cast<unsigned char>(c)]);
}

// The base name a .dat name stands for (no length check).
std::string tts_dat_name_decode(std::string_view dat_name);

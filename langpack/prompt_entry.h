// The names a prompt list is made of, shared by the rule grammar that writes recordings as
// "name.wav", the composer that makes entries of them, the vocabularies that list what a pack
// records and the loader that finds each entry's recording.
#pragma once

#include <cstddef>
#include <string_view>

// A recording's entry is PROMPT_MARK + name + WAV_SUFFIX ("*SYSCOM*p_hola.wav").
constexpr std::string_view PROMPT_MARK = "*SYSCOM*";
constexpr std::string_view WAV_SUFFIX = ".wav";
// The pause the composer puts after each token that asks for one; every pack records it.
constexpr std::string_view PAUSE_PROMPT = "silence300";

namespace prompt_entry_detail {
constexpr size_t PAUSE_ENTRY_SIZE = PROMPT_MARK.size() + PAUSE_PROMPT.size() + WAV_SUFFIX.size();
struct PauseEntry {
  char chars[PAUSE_ENTRY_SIZE] = {};
};
constexpr PauseEntry pause_entry() {
  PauseEntry e;
  size_t i = 0;
  for (std::string_view part : {PROMPT_MARK, PAUSE_PROMPT, WAV_SUFFIX}) {
    for (char c : part) e.chars[i++] = c;
  }
  return e;
}
inline constexpr PauseEntry PAUSE_ENTRY_CHARS = pause_entry();
}  // namespace prompt_entry_detail

// The pause's entry, "*SYSCOM*silence300.wav", made from the three names above.
inline constexpr std::string_view PAUSE_ENTRY{prompt_entry_detail::PAUSE_ENTRY_CHARS.chars,
                                              prompt_entry_detail::PAUSE_ENTRY_SIZE};

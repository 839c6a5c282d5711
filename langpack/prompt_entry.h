// The names a prompt list is made of, shared by the rule grammar that writes recordings as
// "name.wav", the composer that makes entries of them, the vocabularies that list what a pack
// records and the loader that finds each entry's recording.
#pragma once

#include <string_view>

// A recording's entry is PROMPT_MARK + name + WAV_SUFFIX ("*SYSCOM*p_hola.wav").
constexpr std::string_view PROMPT_MARK = "*SYSCOM*";
constexpr std::string_view WAV_SUFFIX = ".wav";
// The pause the composer puts after each token that asks for one; every pack records it.
constexpr std::string_view PAUSE_PROMPT = "silence300";

// The composer: walks the selected rule's prompt items and appends the request's prompt list
// entries. Recordings become one entry each; a variable reference hands its word to the
// handler of its type, whose prompt text (names separated by spaces) is cut into entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/language.h"
#include "engine/request.h"
#include "langpack/prompt_entry.h"

// A prompt-text token names a recording (its entry is PROMPT_MARK + token + WAV_SUFFIX); a
// token that carries "*SYSNONE*" is the entry itself, without the marker.
constexpr std::string_view SYSNONE_MARK = "*SYSNONE*";
// The request's vocabulary when its pack names none: its readings read every value.
constexpr int32_t BASE_VOCABULARY = 0;

// Appends the entries of the rule at request->rule_index, spoken by the request's language
// (or by the verbalisers given); always true. With an extended vocabulary, a value its reading
// refuses (an empty text for an hour no clock shows, more urgent messages than new ones, an
// ordinal of 0) is logged and leaves the whole list empty, as a value the matcher refuses does:
// the rule's recordings around it would make no sentence.
bool composer(Request* request);
bool composer(Request* request, const Verbalisers& verbalisers);

// Handlers: each replaces *text by the prompt text of one value.
using ComposeHandler = void (*)(const Request& request, const Verbalisers& v, std::string* text,
                                const std::string& value, int32_t variant);
void compose_digits(const Request&, const Verbalisers&, std::string*, const std::string&, int32_t);
void compose_word(const Request&, const Verbalisers&, std::string*, const std::string&, int32_t);
void compose_date(const Request&, const Verbalisers&, std::string*, const std::string&, int32_t);
void compose_time(const Request&, const Verbalisers&, std::string*, const std::string&, int32_t);
void compose_wav(const Request&, const Verbalisers&, std::string*, const std::string&, int32_t);
void compose_announce(const Request&, const Verbalisers&, std::string*, const std::string&,
                      int32_t);
void compose_spell(const Request&, const Verbalisers&, std::string*, const std::string&, int32_t);
void compose_float(const Request&, const Verbalisers&, std::string*, const std::string&, int32_t);
void compose_money(const Request&, const Verbalisers&, std::string*, const std::string&, int32_t);

// The handler of a variable type and whether its tokens are followed by the pause; a null
// handler for the types that speak nothing (VAR_UNDEFINED is reported by the composer).
struct ComposeDispatch {
  ComposeHandler handler;
  bool pause;
  bool takes_type;  // the handler gets the word's type code in place of its variant
  bool can_refuse;  // an empty text from an extended vocabulary refuses the value
};
ComposeDispatch compose_dispatch(int32_t type);

// The amount as the money reading takes it: a value holding "." is rewritten with exactly six
// decimals ("12.5" -> "12.500000"); any other value is returned unchanged.
std::string normalise_money(const std::string& value);

// Appends one entry per token of text (cut at spaces; runs of spaces are one cut), each
// followed by the pause entry in mode 0 when pause is asked for.
void split_prompts(Request* request, std::string_view text, bool pause);

// The entry for one prompt-text token. Outside mode 1 an entry longer than
// PROMPT_ENTRY_LIMIT is refused (logged) and false is returned.
bool prompt_name(Log& log, int32_t mode, std::string_view token, std::string* entry,
                 Statuses* statuses = nullptr);

// The pause's entry, "*SYSCOM*silence300.wav".
std::string silence_prompt();

// The description of the first contents entry of the language named exactly name, or "".
std::string_view lookup_contents(const LanguageTable& languages, int32_t language_id,
                                 std::string_view name);

// The prompt vocabulary a pack declares with the "vocabulary" key of its pack.cfg: the build
// copies the key into the built pack's pack.cfg (and so into the site's configuration), and
// "check" counts and lists the prompts it adds to the base vocabulary.
#pragma once

#include <cstdio>
#include <string>

#include "engine/language.h"
#include "lang_es_mx/vocabulary_choice.h"

// Reads the key's value; false for a name the system does not know.
bool pack_read_vocabulary(const std::string& value, Vocabulary* vocabulary);

// The line the build writes into the built pack.cfg: "vocabulary=es-mx-2\n", and nothing for the
// base vocabulary, so that a pack without the key is built as a base pack, byte for byte.
std::string pack_vocabulary_config_line(Vocabulary vocabulary);

// Lists the prompts a pack of that vocabulary of its language records beyond the base ones;
// prints nothing for the base vocabulary.
void pack_print_extra_prompts(Vocabulary vocabulary, FILE* out, const LanguageModule& language);

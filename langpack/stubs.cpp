// Temporary stand-ins; replaced as the subsystem is built.
#include "langpack/language_reader.h"
#include "langpack/scramble.h"
#include "langpack/var_types.h"
// Sets *variant even though it reports VAR_UNDEFINED, so a caller can read the number without
// initialising it first.
int32_t tts_get_var_type(std::string_view, int32_t* variant) { *variant = 0; return 0; }
int32_t tts_get_es_var_type(std::string_view) { return 0; }
bool tts_load_language(const std::string&, const std::string&, int32_t, int32_t) { return false; }
void tts_descramble_line(char*, size_t) {}
void tts_scramble_line(char*, size_t) {}
// Returns the text unchanged, as its inverse does, so a round trip keeps content and size.
std::string tts_scramble_text(const std::string& p) { return p; }
std::string tts_unscramble_text(const std::string& s) { return s; }

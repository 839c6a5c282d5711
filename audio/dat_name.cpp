// tts_dat_name: the encoded recording's file name of a prompt (see dat_name.h for the table).
#include "audio/dat_name.h"

#include "audio/prompt_loader.h"
#include "config/messages.h"
#include "platform/platform.h"

namespace {

std::string substitute(std::string_view text, const std::array<unsigned char, 256>& table) {
  std::string out(text);
  // The cast to unsigned char keeps the index within 0 to 255; where char is signed, a byte such
  // as 0xE9 would otherwise index below the table.
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

// Out of the common path: a name of the refused length is rare.
[[gnu::cold, gnu::noinline]] void say_too_long(const std::string& base_name) {
  const std::string msg = message_fill(MSG_DAT_NAME_TOO_LONG, {base_name});
  plat_console_write(msg.data(), msg.size());
}

}  // namespace

std::optional<std::string> tts_dat_name(const std::string& base_name) {
  std::string out;
  if (!tts_append_dat_name(base_name, &out)) return std::nullopt;
  return out;
}

bool tts_append_dat_name(const std::string& base_name, std::string* out) {
  if (base_name.size() >= DAT_NAME_LIMIT) {
    say_too_long(base_name);
    return false;
  }
  const size_t at = out->size();
  out->append(base_name);
  for (size_t i = at; i < out->size(); ++i) (*out)[i] = dat_name_char((*out)[i]);
  return true;
}

std::string tts_dat_name_decode(std::string_view dat_name) {
  // This undoes tts_dat_name exactly because both alphabets hold the same 83 characters, which
  // makes the table a permutation of all byte values.
  return substitute(dat_name, DAT_NAME_INVERSE);
}

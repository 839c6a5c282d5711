// tts_dat_name: the encoded recording's file name of a prompt (see dat_name.h for the table).
#include "audio/dat_name.h"

#include "audio/prompt_loader.h"
#include "platform/platform.h"

std::optional<std::string> tts_dat_name(const std::string& base_name) {
  if (base_name.size() >= DAT_NAME_LIMIT) {
    std::string msg = "ERROR!! Name [" + base_name + "] length longer than allowed ...\n";
    plat_console_write(msg.data(), msg.size());
    return std::nullopt;
  }
  std::string out = base_name;
  for (char& c : out) c = dat_name_char(c);
  return out;
}

std::string tts_dat_name_decode(std::string_view dat_name) {
  std::string out(dat_name);
  for (char& c : out) c = static_cast<char>(DAT_NAME_INVERSE[static_cast<unsigned char>(c)]);
  return out;
}

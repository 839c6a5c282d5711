// clear_string: trimming and white-space folding of the caller's message.
#include "engine/normalise.h"

#include "config/messages.h"
#include "engine/limits.h"
#include "platform/text.h"

// Checks the raw length first, then trims both ends and turns inner white space into spaces, so
// that the match scan can split words on a blank alone.
std::string clear_string(Log& log, std::string_view input, Statuses* statuses) {
  if (input.size() > CLEAR_STRING_LIMIT) {
    status_report(log, statuses, MSG_CLEAR_STRING_TOO_LONG, TTS_LL_ERR);
    return std::string();
  }
  size_t first = 0;
  size_t last = input.size();
  while (first < last && text_is_space(static_cast<unsigned char>(input[first]))) ++first;
  while (last > first && text_is_space(static_cast<unsigned char>(input[last - 1]))) --last;
  std::string result(input.substr(first, last - first));
  // Replaces one for one: "a\t\tb" keeps two blanks and its length.
  for (char& c : result) {
    if (text_is_space(static_cast<unsigned char>(c))) c = ' ';
  }
  return result;
}

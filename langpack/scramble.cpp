// Writing and reading back the stored form. A byte is left as it is where shifting would make
// (or undo) a NUL or a LF, so a stored line still splits into lines where the plain one did.
#include "langpack/scramble.h"

#include <array>
#include <cstring>

#include "langpack/language_reader.h"

namespace {

inline bool is_kept(unsigned char c) { return c == '\n' || c == '\r' || c == '\0'; }

// Descrambling 16 bytes at a time: the shifts of 16 consecutive positions depend only on the
// first one's place in the period, so there are SCRAMBLE_PERIOD shift patterns.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
constexpr size_t LANES = 16;

constexpr std::array<std::array<unsigned char, LANES>, SCRAMBLE_PERIOD> shift_patterns() {
  std::array<std::array<unsigned char, LANES>, SCRAMBLE_PERIOD> out{};
  for (size_t phase = 0; phase < SCRAMBLE_PERIOD; ++phase) {
    for (size_t j = 0; j < LANES; ++j) {
      out[phase][j] = static_cast<unsigned char>(SCRAMBLE_BASE_SHIFT + (phase + j) % SCRAMBLE_PERIOD);
    }
  }
  return out;
}
constexpr auto SHIFT_PATTERNS = shift_patterns();

// Applies fn to every read of the text, as the reader cuts it.
template <typename Fn>
std::string for_each_read(const std::string& in, Fn fn) {
  std::string out = in;
  for (size_t pos = 0; pos < out.size();) {
    const size_t n = tts_read_length(out, pos);
    fn(&out[pos], n);
    pos += n;
  }
  return out;
}

}  // namespace

size_t tts_read_length(std::string_view text, size_t pos) {
  const size_t rest = text.size() - pos;
  const size_t limit = rest < LANG_READ_LIMIT ? rest : LANG_READ_LIMIT;
  const void* lf = std::char_traits<char>::find(text.data() + pos, limit, '\n');
  if (lf == nullptr) return limit;
  return static_cast<size_t>(static_cast<const char*>(lf) - (text.data() + pos)) + 1;
}

void tts_scramble_line(char* line, size_t length) {
  int shift = SCRAMBLE_BASE_SHIFT;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char p = static_cast<unsigned char>(line[i]);
    const unsigned char stored = static_cast<unsigned char>(p + shift);
    if (!is_kept(p) && stored != '\0' && stored != '\n') line[i] = static_cast<char>(stored);
    if (++shift == SCRAMBLE_BASE_SHIFT + SCRAMBLE_PERIOD) shift = SCRAMBLE_BASE_SHIFT;
  }
}

namespace {

// Descrambles the 16 bytes at block, whose first byte is at phase in the period.
inline void descramble_block(unsigned char* block, size_t phase) {
  Bytes16 c;
  Bytes16 s;
  std::memcpy(&c, block, LANES);
  std::memcpy(&s, SHIFT_PATTERNS[phase].data(), LANES);
  const Bytes16 ahead = c + s;
  const Bytes16 kept = reinterpret_cast<Bytes16>(
      (ahead == 0) | (ahead == '\n') | (c == '\n') | (c == '\r') | (c == 0));
  c -= s & ~kept;
  std::memcpy(block, &c, LANES);
}

}  // namespace

void tts_descramble_line(char* line, size_t length) {
  // The rule, for 16 bytes at once: a byte stays where its shifted value would be NUL or LF,
  // or where it is itself a LF, CR or NUL; otherwise the shift comes off. The last bytes go
  // through a padded copy of one block, as the per-byte loop cost more than the whole line.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(line);
  size_t i = 0;
  size_t phase = 0;
  for (; length - i >= LANES; i += LANES) {
    descramble_block(bytes + i, phase);
    phase += LANES % SCRAMBLE_PERIOD;
    if (phase >= SCRAMBLE_PERIOD) phase -= SCRAMBLE_PERIOD;
  }
  if (i == length) return;
  unsigned char tail[LANES] = {};
  std::memcpy(tail, bytes + i, length - i);
  descramble_block(tail, phase);
  std::memcpy(bytes + i, tail, length - i);
}

std::string tts_scramble_text(const std::string& plain) {
  return for_each_read(plain, tts_scramble_line);
}

std::string tts_unscramble_text(const std::string& stored) {
  return for_each_read(stored, tts_descramble_line);
}

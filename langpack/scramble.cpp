// Writing and reading back the stored form. A byte is left as it is where shifting would make
// (or undo) a NUL or a LF, so a stored line still splits into lines where the plain one did.
#include "langpack/scramble.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "langpack/language_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The shift pattern of every block of a line in turn; the sequence repeats after
// SCRAMBLE_PERIOD blocks, and one more entry lets a pair of blocks start at any of them.
constexpr size_t BLOCK_CYCLE = SCRAMBLE_PERIOD + 1;
constexpr std::array<std::array<unsigned char, LANES>, BLOCK_CYCLE> block_shifts() {
  std::array<std::array<unsigned char, LANES>, BLOCK_CYCLE> out{};
  for (size_t k = 0; k < BLOCK_CYCLE; ++k) out[k] = SHIFT_PATTERNS[k * LANES % SCRAMBLE_PERIOD];
  return out;
}
alignas(LANES) constexpr auto BLOCK_SHIFTS = block_shifts();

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

inline Bytes16 shifts(size_t phase) {
  Bytes16 s;
  std::memcpy(&s, SHIFT_PATTERNS[phase].data(), LANES);
  return s;
}

inline Bytes16 block_shifts(size_t block) {
  Bytes16 s;
  std::memcpy(&s, BLOCK_SHIFTS[block].data(), LANES);
  return s;
}

// Two consecutive blocks of a line as stored at `at`, and their shifts (the first block's place
// in BLOCK_SHIFTS given): the reader's pass over a usual line takes them a pair at a time.
struct BlockPair {
  Bytes16 c0;
  Bytes16 c1;
  Bytes16 s0;
  Bytes16 s1;
  BlockPair(const char* at, size_t block) : s0(block_shifts(block)), s1(block_shifts(block + 1)) {
    std::memcpy(&c0, at, LANES);
    std::memcpy(&c1, at + LANES, LANES);
  }
  void store(char* at) const {
    std::memcpy(at, &c0, LANES);
    std::memcpy(at + LANES, &c1, LANES);
  }
};

// The place in BLOCK_SHIFTS of the pair after the one at `block`.
inline size_t next_pair(size_t block) {
  block += 2;
  return block >= SCRAMBLE_PERIOD ? block - SCRAMBLE_PERIOD : block;
}

// The 16 bytes c descrambled, shifted by s (their shift pattern).
inline Bytes16 descramble_block(Bytes16 c, Bytes16 s) {
  const Bytes16 ahead = c + s;
  const Bytes16 kept = reinterpret_cast<Bytes16>(
      (ahead == 0) | (ahead == '\n') | (c == '\n') | (c == '\r') | (c == 0));
  return c - (s & ~kept);
}

}  // namespace

namespace {

// Where the reader cuts a line further (LF, NUL) or looks for a CR.
inline Bytes16 line_breaks(Bytes16 plain) {
  return reinterpret_cast<Bytes16>((plain == '\n') | (plain == 0) | (plain == '\r'));
}

// Stored bytes from PLAIN_LOW to PLAIN_HIGH are neither kept nor give a NUL, LF or CR: their
// shift simply comes off. Printable text is stored within them.
constexpr unsigned char PLAIN_LOW = '\r' + SCRAMBLE_BASE_SHIFT + SCRAMBLE_PERIOD;
constexpr unsigned char PLAIN_HIGH = 255 - SCRAMBLE_BASE_SHIFT - SCRAMBLE_PERIOD;

inline bool any_lane(Bytes16 v);

#if defined(__SSE2__)
// All ones in the lanes of c that are plain, by the machine's saturating subtraction.
inline __m128i plain_lanes(Bytes16 c) {
  const __m128i above = _mm_subs_epu8(
      _mm_sub_epi8(reinterpret_cast<__m128i>(c), _mm_set1_epi8(static_cast<char>(PLAIN_LOW))),
      _mm_set1_epi8(static_cast<char>(PLAIN_HIGH - PLAIN_LOW)));
  return _mm_cmpeq_epi8(above, _mm_setzero_si128());
}
#endif

inline bool all_plain(Bytes16 c) {
#if defined(__SSE2__)
  return _mm_movemask_epi8(plain_lanes(c)) == 0xFFFF;
#else
  return !any_lane(reinterpret_cast<Bytes16>(c - PLAIN_LOW > PLAIN_HIGH - PLAIN_LOW));
#endif
}

inline bool any_lane(Bytes16 v) {
  uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// One stored byte descrambled at its position in the line.
inline unsigned char descramble_byte(unsigned char c, size_t pos) {
  const int shift = SCRAMBLE_BASE_SHIFT + static_cast<int>(pos % SCRAMBLE_PERIOD);
  const unsigned char ahead = static_cast<unsigned char>(c + shift);
  if (ahead == '\0' || ahead == '\n' || is_kept(c)) return c;
  return static_cast<unsigned char>(c - shift);
}

// The rule, for 16 bytes at once: a byte stays where its shifted value would be NUL or LF, or
// where it is itself a LF, CR or NUL; otherwise the shift comes off. A byte's result depends
// only on its stored value and position, so a line of 16 bytes or more ends with one block over
// its last 16 stored bytes, read before the blocks ahead rewrite them. With search, true when
// a LF, NUL or CR stands before the last byte once descrambled: the blocks see in its place a
// byte that gives none of them, and it is descrambled on its own.
template <bool search>
bool descramble(char* line, size_t length) {
  if (length >= LANES) {
    constexpr char NEUTRAL = 'a';  // descrambles to a letter at every position
    const unsigned char end_byte = static_cast<unsigned char>(line[length - 1]);
    if constexpr (search) line[length - 1] = NEUTRAL;
    Bytes16 last;
    std::memcpy(&last, line + length - LANES, LANES);
    Bytes16 breaks = {};
    size_t block = 0;  // the block's place in BLOCK_SHIFTS
    size_t i = 0;
    for (; length - i >= LANES; i += LANES) {
      const Bytes16 s = block_shifts(block);
      Bytes16 c;
      std::memcpy(&c, line + i, LANES);
      if (search && all_plain(c)) {
        c -= s;
      } else {
        c = descramble_block(c, s);
        if constexpr (search) breaks |= line_breaks(c);
      }
      std::memcpy(line + i, &c, LANES);
      if (++block == SCRAMBLE_PERIOD) block = 0;
    }
    if (i != length) {
      const Bytes16 s = shifts((length - LANES) % SCRAMBLE_PERIOD);
      if (search && all_plain(last)) {
        last -= s;
      } else {
        last = descramble_block(last, s);
        if constexpr (search) breaks |= line_breaks(last);
      }
      std::memcpy(line + length - LANES, &last, LANES);
    }
    if constexpr (search) {
      line[length - 1] = static_cast<char>(descramble_byte(end_byte, length - 1));
    }
    return search && any_lane(breaks);
  }
  bool found = false;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char plain = descramble_byte(static_cast<unsigned char>(line[i]), i);
    line[i] = static_cast<char>(plain);
    found = found || (i + 1 < length && (plain == '\n' || plain == '\0' || plain == '\r'));
  }
  return search && found;
}

#if defined(__SSE2__)
// Bit j: byte j of the 32 at c0 and c1 is plain.
inline unsigned plain_bits(Bytes16 c0, Bytes16 c1) {
  return static_cast<unsigned>(_mm_movemask_epi8(plain_lanes(c0))) |
         static_cast<unsigned>(_mm_movemask_epi8(plain_lanes(c1))) << LANES;
}

// 32 bytes from KEEP_FROM + 2 * LANES - k are all ones from their byte k on.
constexpr std::array<unsigned char, 4 * LANES> keep_from() {
  std::array<unsigned char, 4 * LANES> out{};
  for (size_t k = 2 * LANES; k < out.size(); ++k) out[k] = 0xFF;
  return out;
}
constexpr auto KEEP_FROM = keep_from();
#endif

}  // namespace

void tts_descramble_line(char* line, size_t length) { descramble<false>(line, length); }

bool tts_descramble_read(char* line, size_t length) { return descramble<true>(line, length); }

size_t tts_descramble_plain_line(char* text, size_t size) {
#if defined(__SSE2__)
  // Pairs of blocks of plain bytes come off as they are read; the first byte that is not plain
  // must be the line's LF. Plain bytes give no LF, NUL or CR, and their shift put back restores
  // them, which undoes the pairs done when the line turns out otherwise.
  const size_t limit = size < LANG_READ_LIMIT ? size : LANG_READ_LIMIT;
  size_t block = 0;
  size_t i = 0;
  for (; limit - i >= 2 * LANES; i += 2 * LANES, block = next_pair(block)) {
    BlockPair pair(text + i, block);
    const unsigned plain = plain_bits(pair.c0, pair.c1);
    if (plain != ~0u) {
      const unsigned lf = static_cast<unsigned>(std::countr_zero(~plain));
      if (text[i + lf] != '\n') break;
      // The bytes from the LF on stay as they are.
      Bytes16 keep0;
      Bytes16 keep1;
      std::memcpy(&keep0, KEEP_FROM.data() + 2 * LANES - lf, LANES);
      std::memcpy(&keep1, KEEP_FROM.data() + 3 * LANES - lf, LANES);
      pair.c0 = ((pair.c0 - pair.s0) & ~keep0) | (pair.c0 & keep0);
      pair.c1 = ((pair.c1 - pair.s1) & ~keep1) | (pair.c1 & keep1);
      pair.store(text + i);
      return i + lf + 1;
    }
    pair.c0 -= pair.s0;
    pair.c1 -= pair.s1;
    pair.store(text + i);
  }
  for (size_t j = 0, at = 0; j < i; j += 2 * LANES, at = next_pair(at)) {
    BlockPair pair(text + j, at);
    pair.c0 += pair.s0;
    pair.c1 += pair.s1;
    pair.store(text + j);
  }
#else
  (void)text;
  (void)size;
#endif
  return 0;
}

std::string tts_scramble_text(const std::string& plain) {
  return for_each_read(plain, tts_scramble_line);
}

std::string tts_unscramble_text(const std::string& stored) {
  return for_each_read(stored, tts_descramble_line);
}

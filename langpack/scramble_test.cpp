// The stored form: exact behaviour for every byte at every position of the period, the
// round trip of printable text, and awkward whole files.
#include "langpack/scramble.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "langpack/language_reader.h"

namespace {

int shift_at(size_t position) {
  return SCRAMBLE_BASE_SHIFT + static_cast<int>(position % SCRAMBLE_PERIOD);
}

unsigned char stored_byte(unsigned char plain, size_t position) {
  std::string line(position + 1, 'a');
  line[position] = static_cast<char>(plain);
  tts_scramble_line(line.data(), line.size());
  return static_cast<unsigned char>(line[position]);
}

unsigned char read_back(unsigned char stored, size_t position) {
  std::string line(position + 1, 'a');
  line[position] = static_cast<char>(stored);
  tts_descramble_line(line.data(), line.size());
  return static_cast<unsigned char>(line[position]);
}

// The reading rule one byte at a time, as the format defines it.
void reference_descramble(char* line, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    const int s = shift_at(i);
    const unsigned char c = static_cast<unsigned char>(line[i]);
    const unsigned char ahead = static_cast<unsigned char>(c + s);
    if (ahead == 0 || ahead == '\n' || c == '\n' || c == '\r' || c == 0) continue;
    line[i] = static_cast<char>(static_cast<unsigned char>(c - s));
  }
}

TEST(Scramble, DescramblingMatchesTheByteRule) {
  // Random bytes, the kept ones often, at every length up to a few blocks and beyond a read.
  std::mt19937 rng(7);
  const unsigned char often[] = {0, '\n', '\r', 0xF9, 0xFF, 3, 'a'};
  for (size_t length = 0; length < 300; ++length) {
    for (int round = 0; round < 8; ++round) {
      std::string line(length + (round == 7 ? 9000 : 0), '\0');
      // Rounds 5 and 6 are mostly stored text (no byte kept), where a kept or breaking byte is
      // rare.
      const bool text = round == 5 || round == 6;
      for (char& c : line) {
        const bool odd = text ? rng() % 64 == 0 : rng() % 4 == 0;
        const unsigned plain = text ? 33 + rng() % 203 : rng() % 256;
        c = static_cast<char>(odd ? often[rng() % sizeof often] : plain);
      }
      std::string want = line;
      reference_descramble(want.data(), want.size());
      std::string read = line;
      tts_descramble_line(line.data(), line.size());
      ASSERT_EQ(line, want) << "length " << line.size();
      // The reader's form also says whether a LF, NUL or CR stands before the last byte.
      const std::string_view inner = std::string_view(want).substr(0, want.size() - !want.empty());
      const bool breaks = inner.find_first_of(std::string_view("\n\0\r", 3)) != inner.npos;
      ASSERT_EQ(tts_descramble_read(read.data(), read.size()), breaks) << "length " << read.size();
      ASSERT_EQ(read, want) << "length " << read.size();
    }
  }
}

TEST(Scramble, EveryByteAtEveryPosition) {
  for (size_t pos = 0; pos < 2 * SCRAMBLE_PERIOD; ++pos) {
    const int s = shift_at(pos);
    for (int p = 0; p < 256; ++p) {
      const unsigned char plain = static_cast<unsigned char>(p);
      const unsigned char shifted = static_cast<unsigned char>(p + s);
      const bool kept = p == 0 || p == '\n' || p == '\r' || shifted == 0 || shifted == '\n';
      const unsigned char stored = stored_byte(plain, pos);
      ASSERT_EQ(stored, kept ? plain : shifted) << "byte " << p << " at " << pos;
      // Line ends stay where they were: a LF is stored only for a LF.
      ASSERT_EQ(stored == '\n', p == '\n');
      // Reading back is exact except where the stored byte itself looks kept: a CR, or a
      // byte whose shift would give NUL or LF. Printable text never meets either.
      const unsigned char twice = static_cast<unsigned char>(p + 2 * s);
      const bool misread = !kept && (twice == 0 || twice == '\n' || shifted == '\r');
      ASSERT_EQ(read_back(stored, pos), misread ? shifted : plain) << "byte " << p << " at " << pos;
    }
  }
}

TEST(Scramble, PrintableAsciiReadsBackAtEveryPosition) {
  std::string line;
  for (int rep = 0; rep < SCRAMBLE_PERIOD + 1; ++rep) {
    for (int c = 32; c <= 126; ++c) line += static_cast<char>(c);
  }
  std::string stored = line;
  tts_scramble_line(stored.data(), stored.size());
  EXPECT_NE(stored, line);
  tts_descramble_line(stored.data(), stored.size());
  EXPECT_EQ(stored, line);
}

TEST(Scramble, KnownStoredForm) {
  // Pins the format: packs already written must keep reading the same way.
  EXPECT_EQ(tts_scramble_text("hello\nhello\n"), "omuvz\nomuvz\n");
  EXPECT_EQ(tts_unscramble_text("omuvz\n"), "hello\n");
  EXPECT_EQ(tts_scramble_text(std::string(14, ' ')),
            std::string("'()*+,-./0123'", 14));
}

TEST(Scramble, AwkwardFilesRoundTrip) {
  std::string all_printable;
  for (int c = 32; c <= 126; ++c) all_printable += static_cast<char>(c);
  const std::vector<std::string> files = {
      "",
      "\n",
      "\n\n\n",
      "no final line end",
      "rule : a.wav\r\nother : b.wav\r\n",
      "mixed\r\nends\nhere\r\n",
      "\r\n\r\n",
      "tabs\tin\tthe\tline : a.wav\t\n\t\n",
      all_printable + "\n" + all_printable,
      std::string(1021, 'x') + "\n" + std::string(1022, 'y') + "\n" + std::string(1023, 'z') + "\n",
      std::string(1022, 'w') + "\r\n",
      std::string(LANG_READ_LIMIT - 1, 'a') + "\n" + std::string(LANG_READ_LIMIT, 'b') + "\n" +
          std::string(LANG_READ_LIMIT + 1, 'c') + "\n",
      std::string(LANG_READ_LIMIT - 1, 'd') + "\r\n" + std::string(LANG_READ_LIMIT, 'e') + "\r\n",
      std::string(3 * LANG_READ_LIMIT + 17, '~') + "\nend",
      "<!- EOF ->\n<LANGUAGE = 5>\n",
  };
  for (const std::string& plain : files) {
    const std::string stored = tts_scramble_text(plain);
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_EQ(tts_unscramble_text(stored), plain) << plain.substr(0, 40);
  }
}

TEST(Scramble, LongLinesRestartTheirPositionsWithEveryRead) {
  // The writer cuts a long line where the reader does, so both shift the same bytes alike.
  const std::string plain = std::string(LANG_READ_LIMIT, 'a') + "abc";
  const std::string stored = tts_scramble_text(plain);
  EXPECT_EQ(stored.substr(LANG_READ_LIMIT), tts_scramble_text("abc"));
}

TEST(Scramble, ReadLength) {
  EXPECT_EQ(tts_read_length("ab\ncd", 0), 3u);
  EXPECT_EQ(tts_read_length("ab\ncd", 3), 2u);
  EXPECT_EQ(tts_read_length("\n", 0), 1u);
  const std::string long_line(LANG_READ_LIMIT + 5, 'x');
  EXPECT_EQ(tts_read_length(long_line, 0), LANG_READ_LIMIT);
  EXPECT_EQ(tts_read_length(long_line, LANG_READ_LIMIT), 5u);
}

// The reader's one pass over a usual line against finding its LF and descrambling its read
// the general way, at every line of random stored texts cut at random sizes: lines of printable
// text with now and then a byte that is not stored plain (tab, CR, NUL, high bytes, a CR LF
// end), some longer than a read.
TEST(Scramble, PlainLinesMatchTheGeneralWay) {
  std::mt19937 rng(11);
  const char odd[] = {'\t', '\r', '\0', '\xF0', '\xFF'};
  size_t lines = 0;
  size_t taken = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string plain;
    for (int l = 1 + static_cast<int>(rng() % 5); l > 0; --l) {
      const size_t length = rng() % 16 == 0 ? rng() % 10100 : rng() % 130;
      for (size_t k = 0; k < length; ++k) {
        plain += rng() % 300 == 0 ? odd[rng() % sizeof odd] : static_cast<char>(' ' + rng() % 95);
      }
      plain += rng() % 10 == 0 ? "\r\n" : "\n";
    }
    const std::string stored = tts_scramble_text(plain);
    std::string text = stored.substr(0, rng() % 3 == 0 ? rng() % (stored.size() + 1) : stored.size());
    const std::string before = text;
    for (size_t pos = 0; pos < text.size();) {
      ++lines;
      const size_t n = tts_descramble_plain_line(text.data() + pos, text.size() - pos);
      const size_t lf = before.find('\n', pos);
      if (n == 0) {
        ASSERT_EQ(text.substr(pos), before.substr(pos)) << "round " << round;
        if (lf == std::string::npos) break;
        // The general way does this line: the rest is as stored.
        pos = lf + 1;
        continue;
      }
      ++taken;
      ASSERT_EQ(pos + n - 1, lf) << "round " << round;
      ASSERT_LE(n, LANG_READ_LIMIT);
      std::string want = before.substr(pos, n);
      ASSERT_FALSE(tts_descramble_read(want.data(), want.size())) << "round " << round;
      ASSERT_EQ(text.substr(pos, n), want) << "round " << round;
      ASSERT_EQ(text.substr(pos + n), before.substr(pos + n)) << "round " << round;
      pos += n;
    }
  }
#if defined(__SSE2__)
  EXPECT_GT(taken, lines / 3);  // the usual lines, many of them, go the one way
#else
  EXPECT_EQ(taken, 0u);  // without the machine's block compares every line goes the general way
#endif
}

}  // namespace

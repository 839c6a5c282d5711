// Page and sound names: time, process id and a random part, so that no two runs collide even
// within one second and one process id reused.
#include "web/page_name.h"

#include <sys/random.h>

#include <chrono>
#include <cstdio>

namespace web {

namespace {

// Appends v in exactly `width` digits of `base` (v below base^width).
void append_digits(std::string* out, uint64_t v, int width, unsigned base = 10) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out->append(static_cast<size_t>(width), '0');
  // Writes from the last digit backwards over the zeros just appended, so v = 7 at width 2 gives
  // "07". The pointer is taken after the append, which may move the buffer.
  for (char* p = out->data() + out->size(); width > 0; --width, v /= base) *--p = kDigits[v % base];
}

}  // namespace

std::string make_page_name(std::time_t now, long pid, uint64_t random, std::string_view extension) {
  // The UTC calendar is arithmetic alone: no time zone is read for it.
  using namespace std::chrono;
  const sys_seconds t{seconds{now}};
  // floor, unlike a cast that cuts towards zero, keeps the time of day from being negative: now =
  // -1 falls on 1969-12-31 at 23:59:59.
  const sys_days day = floor<days>(t);
  const year_month_day date{day};
  const hh_mm_ss clock{t - day};
  const int year = static_cast<int>(date.year());
  std::string name = "result";
  // append_digits would drop the leading digit of a longer year, and a negative one would turn
  // into a huge unsigned value, so these go through snprintf.
  if (year < 0 || year > 9999) {
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%04d", year);
    name.append(buf, n > 0 ? static_cast<size_t>(n) : 0);
  } else {
    append_digits(&name, static_cast<uint64_t>(year), 4);
  }
  append_digits(&name, static_cast<unsigned>(date.month()), 2);
  append_digits(&name, static_cast<unsigned>(date.day()), 2);
  append_digits(&name, static_cast<uint64_t>(clock.hours().count()), 2);
  append_digits(&name, static_cast<uint64_t>(clock.minutes().count()), 2);
  append_digits(&name, static_cast<uint64_t>(clock.seconds().count()), 2);
  name += '-';
  name += std::to_string(pid);
  name += '-';
  append_digits(&name, random, 16, 16);
  name += '.';
  name.append(extension);
  return name;
}

bool is_page_name(std::string_view name) {
  constexpr std::string_view HEAD = "result";
  // The 14 digits are yyyymmddhhmmss; 19 is the number of digits in the largest signed 64-bit
  // value, 9223372036854775807.
  constexpr size_t TIME_DIGITS = 14, PID_DIGITS_MAX = 19, HEX_DIGITS = 16;
  auto digits = [&name](size_t from, size_t n) {
    if (from + n > name.size()) return false;
    for (size_t i = from; i < from + n; ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
  };
  if (!name.starts_with(HEAD) || !digits(HEAD.size(), TIME_DIGITS)) return false;
  size_t at = HEAD.size() + TIME_DIGITS;
  if (at >= name.size() || name[at] != '-') return false;
  size_t pid = ++at;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9') ++at;
  if (at == pid || at - pid > PID_DIGITS_MAX || at >= name.size() || name[at] != '-') return false;
  ++at;
  for (size_t i = 0; i < HEX_DIGITS; ++i, ++at) {
    if (at >= name.size()) return false;
    const char c = name[at];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // The whole rest must equal one of the two, so nothing can follow the extension: ".html/x" is
  // refused. at is at most name.size() here, so substr cannot throw.
  const std::string_view ext = name.substr(at);
  return ext == ".html" || ext == ".vxml";
}

bool random_u64(uint64_t* out) {
  unsigned char bytes[sizeof(uint64_t)];
  size_t got = 0;
  while (got < sizeof bytes) {
    // getrandom may give fewer bytes than asked, so the loop goes on from what it has got. A
    // failure leaves *out as it was.
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  uint64_t v = 0;
  for (unsigned char b : bytes) v = (v << 8) | b;
  *out = v;
  return true;
}

}  // namespace web

// Page and sound names: time, process id and a random part, so that no two runs collide even
// within one second and one process id reused.
#include "web/page_name.h"

#include <sys/random.h>

#include <cstdio>

namespace web {

std::string make_page_name(std::time_t now, long pid, uint64_t random, std::string_view extension) {
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[96];
  int n = std::snprintf(buf, sizeof buf, "result%04d%02d%02d%02d%02d%02d-%ld-%016llx.",
                        tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec, pid, static_cast<unsigned long long>(random));
  std::string name(buf, n > 0 ? static_cast<size_t>(n) : 0);
  name.append(extension);
  return name;
}

bool random_u64(uint64_t* out) {
  unsigned char bytes[sizeof(uint64_t)];
  size_t got = 0;
  while (got < sizeof bytes) {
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

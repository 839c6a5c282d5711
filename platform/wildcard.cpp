// The file-name wildcard matcher, the same on every platform: "*" any run, "?" one character,
// ASCII letters in either case.
#include "platform/platform.h"
#include "platform/text.h"

bool plat_wildcard_match(const char* pattern, const char* name) {
  // Iterative matcher with one backtrack point, the last "*": a later "*" supersedes an
  // earlier one, so the cost stays O(pattern * name) in the worst case, linear in practice.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    char p = *pattern;
    if (p == '*') {
      star = pattern++;
      resume = name;
      continue;
    }
    if (p != '\0' && (p == '?' || text_lower(p) == text_lower(*name))) {
      ++pattern;
      ++name;
      continue;
    }
    if (star) {
      pattern = star + 1;
      name = ++resume;
      continue;
    }
    return false;
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

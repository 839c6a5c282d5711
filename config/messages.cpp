#include "config/messages.h"

std::string message_fill(std::string_view format, std::initializer_list<std::string_view> values) {
  std::string out;
  const std::string_view* next = values.begin();
  size_t from = 0;
  for (size_t at = format.find("%s"); at != std::string_view::npos && next != values.end();
       at = format.find("%s", from)) {
    out.append(format.substr(from, at - from)).append(*next++);
    from = at + 2;
  }
  return out.append(format.substr(from));
}

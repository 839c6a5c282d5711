// The one path joiner of the system and its tools.
#include "platform/path.h"

#include "platform/platform.h"

std::string plat_path_join(const std::string& dir, const std::string& name) {
  std::string path = dir;
  plat_add_separator(&path);
  path += name;
  return path;
}

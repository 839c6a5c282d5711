// Joining a directory and a name the way the system builds its paths. The process and the
// pack tools both call this one function, so a path a tool names is the path the process opens.
#pragma once

#include <string>

// dir, then PATH_SEP unless dir is empty or already ends with a separator, then name. The name
// is appended as it is: an absolute name does not replace the directory.
std::string plat_path_join(const std::string& dir, const std::string& name);

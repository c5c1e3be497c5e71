// Small helpers on file paths as the program shows them.
#pragma once

#include <string>

// The last component of `path` (everything after the last "/"); the whole
// path when it has no "/". Used for the short file name in the title.
inline std::string last_path_component(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

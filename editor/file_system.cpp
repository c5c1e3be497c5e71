#include "editor/file_system.h"

#include <sys/stat.h>

bool make_dirs(const std::string& dir, unsigned mode) {
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0) make_dirs(dir.substr(0, slash), mode);
  if (mkdir(dir.c_str(), static_cast<mode_t>(mode)) == 0) return true;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);  // made meanwhile by someone else
}

#include "editor/mapfile/safe_file_write.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The file a write to `path` really replaces: the target of a symbolic link
// that resolves, else `path` itself.
std::string real_target(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Permission bits for the new file: the old file's, or what a plain create
// would give (0666 less the umask).
mode_t new_file_mode(const std::string& target) {
  struct stat st;
  if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no error.
void sync_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool replace_file_safely(const std::string& path, const uint8_t* data, size_t size,
                         std::string& error) {
  const std::string target = real_target(path);
  const std::string folder = folder_of(target);
  std::string temp = folder + "/." + name_of(target) + ".XXXXXX";
  std::vector<char> temp_name(temp.begin(), temp.end());
  temp_name.push_back('\0');

  const int fd = mkstemp(temp_name.data());
  if (fd < 0) {
    error = std::string("cannot create a file in ") + folder + ": " + std::strerror(errno);
    return false;
  }
  temp = temp_name.data();
  const char* step = nullptr;
  if (fchmod(fd, new_file_mode(target)) != 0) step = "set the permissions of";
  else if (!write_all(fd, data, size)) step = "write";
  else if (fsync(fd) != 0) step = "flush";
  const int saved_errno = errno;
  if (close(fd) != 0 && !step) step = "close";
  else errno = saved_errno;
  if (!step && rename(temp.c_str(), target.c_str()) != 0) step = "rename over the target";
  if (step) {
    error = std::string("cannot ") + step + " " + temp + ": " + std::strerror(errno);
    unlink(temp.c_str());
    return false;
  }
  sync_folder(folder);
  return true;
}

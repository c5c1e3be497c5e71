/*
 * Implements the file helpers over POSIX stat, mkdir, open and read; results come back as bool,
 * with errno holding the cause when a read fails.
 */
#include "editor/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool make_dirs(const std::string& dir, unsigned mode) {
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = dir.find_last_of('/');
  // Parents are made first; their result is not checked, because a missing parent makes the mkdir
  // below fail anyway.
  if (slash != std::string::npos && slash > 0) make_dirs(dir.substr(0, slash), mode);
  if (mkdir(dir.c_str(), static_cast<mode_t>(mode)) == 0) return true;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);  // made meanwhile by someone else
}

bool is_folder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool read_whole_file(const std::string& path, std::string& out, size_t max_bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  out.clear();
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0 && out.size() + static_cast<size_t>(n) <= max_bytes) {
      out.append(buffer, static_cast<size_t>(n));
      continue;
    }
    // close may change errno, so the cause is saved first; only n == 0 (end of file) succeeds, and
    // a chunk past max_bytes, say 150 bytes against 100, gives EFBIG.
    const int saved = n > 0 ? EFBIG : errno;
    close(fd);
    errno = saved;
    return n == 0;
  }
}

#include "editor/mapfile/save_target.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit (ELOOP)

SaveTarget refused(const std::string& path, const std::string& why) {
  SaveTarget t;
  t.kind = SaveTargetKind::Refused;
  t.path = path;
  t.error = why;
  return t;
}

// The file a chain of symbolic links ends at when that file does not exist
// yet: each link's text read in turn, a relative one taken from the link's
// folder. "" when the chain loops or cannot be read (errno says why).
std::string end_of_dangling_links(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? path : "";
    if (!S_ISLNK(st.st_mode)) return path;
    std::vector<char> text(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
    const ssize_t n = readlink(path.c_str(), text.data(), text.size() - 1);
    if (n < 0) return "";
    const std::string next(text.data(), static_cast<size_t>(n));
    path = !next.empty() && next[0] == '/' ? next : folder_of(path) + "/" + next;
  }
  errno = ELOOP;
  return "";
}

// Whether the user may write the existing regular file at `path`: the same
// test the kernel makes for a write, without touching the content.
bool may_write(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

}  // namespace

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

SaveTarget resolve_save_target(const std::string& path) {
  SaveTarget t;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return refused(path, std::strerror(errno));
    // Nothing there yet, or a link to a file that does not exist yet.
    t.path = end_of_dangling_links(path);
    if (t.path.empty()) return refused(path, std::strerror(errno));
    t.kind = SaveTargetKind::Replace;
    return t;
  }
  if (S_ISDIR(st.st_mode)) return refused(path, "is a folder");
  if (S_ISSOCK(st.st_mode)) return refused(path, "is a socket");
  if (S_ISBLK(st.st_mode)) return refused(path, "is a block device");
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
    t.kind = SaveTargetKind::Stream;
    t.path = path;
    return t;
  }
  if (!S_ISREG(st.st_mode)) return refused(path, "is not a regular file");
  t.path = path;
  struct stat link;
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return refused(path, std::strerror(errno));
    t.path = resolved;
  }
  if (!may_write(t.path)) return refused(path, std::string("not writable: ") + std::strerror(errno));
  t.kind = SaveTargetKind::Replace;
  return t;
}

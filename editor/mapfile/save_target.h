// What a save to a path writes to, decided by the kind of file found there.
#pragma once

#include <string>

enum class SaveTargetKind {
  Replace,  // a regular file, or none yet: written beside it and renamed over it
  Stream,   // a character device or a FIFO: written straight through, never replaced
  Refused,  // a folder, socket, block device, or a file the user may not write
};

struct SaveTarget {
  SaveTargetKind kind = SaveTargetKind::Refused;
  // The path to write. For Replace, the file itself with every symbolic link
  // resolved (a link is kept and the file it points to replaced, even when that
  // file does not exist yet); for Stream, the path as given (opening follows
  // links, including /proc/self/fd/N).
  std::string path;
  std::string error;  // why, for Refused ("is a folder"); the caller names the path
};

// Looks at `path` without changing anything. An existing regular file must be
// writable by this process (opened for writing, then closed untouched).
SaveTarget resolve_save_target(const std::string& path);

// The folder part of `path`: "." when it has no slash, "/" for a name in the
// root folder.
std::string folder_of(const std::string& path);

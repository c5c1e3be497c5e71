// Writing a saved file the way the kind of file at its path needs, so that a
// failure never costs the previous content and a special file is never
// replaced by a regular one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the `size` bytes at `data` to `path` (see save_target.h for how the
// path is looked at):
//   - a regular file, or none yet: the bytes go to a new file beside it (same
//     folder, unique hidden name), every write, the flush to disk and the
//     close are checked, and only then is the new file renamed over the old
//     one, which thus stays whole on any failure. The new file keeps the old
//     one's permission bits (and, where allowed, its owner). A symbolic link
//     stays and the file it points to is replaced.
//   - a character device or a FIFO: opened and written straight through (a
//     FIFO waits for its reader, as a shell redirection does). A reader that
//     goes away is a failed write, not a signal.
//   - a folder, a socket, a block device, or an existing file this process may
//     not write: refused, nothing touched.
// On failure, false with the reason in `error` (which names a file only when
// it is not `path` itself, e.g. the new file beside it).
bool write_saved_file(const std::string& path, const uint8_t* data, size_t size,
                      std::string& error);

// The same, under the name its first callers know.
inline bool replace_file_safely(const std::string& path, const uint8_t* data, size_t size,
                                std::string& error) {
  return write_saved_file(path, data, size, error);
}

// Writes all `size` bytes at `data` to `fd`, retrying short writes and
// interrupted calls; false (errno set) when a write fails.
bool write_all(int fd, const uint8_t* data, size_t size);

// Makes the renames and removals done in `folder` durable (its entry list
// flushed to disk); a folder that cannot be synced is no error.
void sync_folder(const std::string& folder);

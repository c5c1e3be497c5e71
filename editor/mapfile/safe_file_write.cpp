/*
 * Saves a byte buffer to a path by first asking resolve_save_target what kind of file is there.
 * For a regular file, or none yet, it writes a hidden temporary file in the same folder and
 * renames it over the target. For a device or FIFO it opens the existing file and writes straight
 * into it. Both paths share write_all, which loops over partial writes. sync_folder runs only
 * after a successful rename, and a SIGPIPE guard is held only around the straight-through write.
 */
#include "editor/mapfile/safe_file_write.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "editor/mapfile/save_target.h"

namespace {

// Returns the part after the last slash, or the whole path when there is none; "maps/a.map" gives
// "a.map".
std::string name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// While alive, a write to a pipe whose reader has gone fails with EPIPE
// instead of ending the process with SIGPIPE. A SIGPIPE this thread causes
// meanwhile is taken off the pending set, so it is not delivered later.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_mask_);
    sigset_t pending;
    sigpending(&pending);
    // Remembered so the destructor discards only a SIGPIPE that became pending while the guard was
    // held, never one that was already waiting.
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeHeld() {
    if (!was_pending_) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE) == 1) {
        const timespec now{0, 0};
        // A zero timeout takes the pending signal without waiting, and an interrupted call is
        // retried, so the signal is consumed before the old mask is restored and cannot be
        // delivered then.
        while (sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
        }
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_, old_mask_;
  bool was_pending_ = false;
};

bool write_through(const std::string& path, const uint8_t* data, size_t size,
                   std::string& error) {
  const SigpipeHeld held;
  // There is no O_CREAT or O_TRUNC, so the device or FIFO must already exist; opening a FIFO for
  // writing blocks until a reader opens it.
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = write_all(fd, data, size);
  // Saved before close, which may overwrite errno.
  const int write_errno = errno;
  // A close error is reported only when the write itself succeeded, and EINTR from close is not
  // counted as a failure.
  if (close(fd) != 0 && ok && errno != EINTR) {
    error = std::string("close failed: ") + std::strerror(errno);
    return false;
  }
  if (!ok) error = std::strerror(write_errno);
  return ok;
}

bool replace_atomically(const std::string& target, const uint8_t* data, size_t size,
                        std::string& error) {
  const std::string folder = folder_of(target);
  // The temporary file sits in the target's own folder under a hidden name; for "maps/a.map" the
  // pattern is "maps/.a.map.XXXXXX".
  std::string temp = folder + "/." + name_of(target) + ".XXXXXX";
  // mkostemp rewrites the six X's in place, so it needs a writable, NUL-terminated buffer.
  std::vector<char> temp_name(temp.begin(), temp.end());
  temp_name.push_back('\0');

  const int fd = mkostemp(temp_name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a file in " + folder + ": " + std::strerror(errno);
    return false;
  }
  // Keeps the name mkostemp chose, which is used both for the rename and for unlinking on failure.
  temp = temp_name.data();
  // Permission bits: the old file's, or what a plain create would give (0666
  // less the umask). The owner too where this process may give it (root).
  struct stat old;
  mode_t mode;
  if (stat(target.c_str(), &old) == 0) {
    // Keeps only the permission, setuid, setgid and sticky bits; the file type bits are dropped.
    mode = old.st_mode & 07777;
    if (old.st_uid != geteuid() || old.st_gid != getegid())
      if (fchown(fd, old.st_uid, old.st_gid) != 0) {
      }  // not allowed: the new file is ours
  } else {
    // The umask can only be read by setting it, so it is set to 0 and restored at once; with umask
    // 022 the mode is 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // Names the first step that failed. Each later step is skipped once one has failed, and errno
  // still holds that step's error when the message is built.
  const char* step = nullptr;
  if (fchmod(fd, mode) != 0) step = "set the permissions of";
  else if (!write_all(fd, data, size)) step = "write";
  else if (fsync(fd) != 0) step = "flush";
  // close must run in every case but may change errno, so the earlier step's errno is put back
  // unless the close is the first failure.
  const int saved_errno = errno;
  if (close(fd) != 0 && !step) step = "close";
  else errno = saved_errno;
  // The rename runs only after the data is written, flushed and closed, so the target holds either
  // the old content or the complete new one.
  if (!step && rename(temp.c_str(), target.c_str()) != 0) step = "rename over the target";
  if (step) {
    error = std::string("cannot ") + step + " " + temp + ": " + std::strerror(errno);
    // On any failure the temporary file is removed and the target is left as it was.
    unlink(temp.c_str());
    return false;
  }
  // Makes the rename itself durable; a failure here is not reported.
  sync_folder(folder);
  return true;
}

}  // namespace

bool write_all(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may store fewer bytes than asked; advancing by n makes the next call write the rest.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void sync_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool write_saved_file(const std::string& path, const uint8_t* data, size_t size,
                      std::string& error) {
  const SaveTarget target = resolve_save_target(path);
  switch (target.kind) {
    case SaveTargetKind::Replace: return replace_atomically(target.path, data, size, error);
    case SaveTargetKind::Stream: return write_through(target.path, data, size, error);
    // A refused target falls out of the switch and returns the reason resolve_save_target gave.
    case SaveTargetKind::Refused: break;
  }
  error = target.error;
  return false;
}

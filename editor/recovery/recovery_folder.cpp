/*
 * Keeps this editor's session in a folder shared by several editors, using POSIX file calls. A
 * session is claimed by creating ID.lock and holding an flock on it. Copies and their sidecar are
 * written through write_saved_file, and another session counts as gone when its lock can be taken
 * without waiting. claim_orphans finds such sessions, removes their leftovers and returns them
 * locked. The caller then settles each one with discard, set_aside, release or adopt, and each of
 * these leaves the orphan's lock_fd at -1. write_copy starts a new session when its own lock file
 * has lost its last link.
 */
#include "editor/recovery/recovery_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "editor/file_system.h"
#include "editor/mapfile/safe_file_write.h"

namespace {

constexpr const char* kLockSuffix = ".lock";
constexpr const char* kSidecarSuffix = ".recovery";
constexpr const char* kTempLockPrefix = ".lock-";
constexpr size_t kSidecarMaxBytes = 64 * 1024;  // a longer "sidecar" is not one of ours

bool starts_with(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The session id of a lock file or sidecar name; "" for any other name.
std::string id_of(const std::string& name) {
  // The id must be non-empty, must not start with '.', and must hold no '.'. For example,
  // "12-34-0.recovery" gives "12-34-0", while a copy such as "12-34-0.3.map" ends with neither
  // suffix and gives "".
  for (const char* suffix : {kLockSuffix, kSidecarSuffix}) {
    if (!ends_with(name, suffix)) continue;
    const std::string id = name.substr(0, name.size() - std::strlen(suffix));
    if (!id.empty() && id[0] != '.' && id.find('.') == std::string::npos) return id;
  }
  return "";
}

std::vector<std::string> list_names(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

// A new lock file named `name` in `folder`, locked before it gets its name.
// The descriptor, or -1 with errno set (EEXIST: the name is taken).
int create_locked_file(const std::string& folder, const std::string& name) {
  // mkostemp replaces XXXXXX with a unique suffix and creates the file exclusively. The ".lock-"
  // prefix lets claim_orphans recognise files whose maker ended here.
  std::string temp = folder + "/" + kTempLockPrefix + "XXXXXX";
  const int fd = mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) return -1;
  flock(fd, LOCK_EX);  // a new file: nobody else can hold it
  // link fails with EEXIST instead of replacing an existing name, which makes claiming a session
  // name atomic; the lock is already held when the name appears.
  const int linked = link(temp.c_str(), (folder + "/" + name).c_str());
  // errno is saved because unlink and close may change it, and start_session tests it for EEXIST.
  const int saved = errno;
  // The temporary name goes either way; on success the file lives on under `name`, still locked
  // through fd.
  unlink(temp.c_str());
  if (linked != 0) {
    close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

// The lock of session `id` when its editor is gone (taken now, made when the
// session has none); -1 when a running editor holds it or it vanished.
int lock_gone_session(const std::string& folder, const std::string& id) {
  const std::string path = folder + "/" + id + kLockSuffix;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  // A session that has files but no lock file gets a new locked one, so it can be claimed like the
  // others. If another process creates it first, EEXIST makes this return -1.
  if (fd < 0 && errno == ENOENT) fd = create_locked_file(folder, id + kLockSuffix);
  if (fd < 0) return -1;
  struct stat st;
  // LOCK_NB makes a held lock fail at once instead of waiting. The link count is checked after
  // locking, so an unlink done by the last holder before letting go is seen.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &st) != 0 || st.st_nlink == 0) {
    close(fd);  // held by a running editor, or removed by the one that held it last
    return -1;
  }
  return fd;
}

// The number GEN of a copy named ID.GEN.EXT; 0 when the name is not one.
uint64_t generation_of(const std::string& id, const std::string& copy) {
  // For id "5-7-0" and copy "5-7-0.12.zqm", strtoull reads 12 and stops at the '.'; "5-7-0.lock"
  // and "5-7-0.recovery" give 0.
  if (!starts_with(copy, id + ".")) return 0;
  return std::strtoull(copy.c_str() + id.size() + 1, nullptr, 10);
}

}  // namespace

RecoveryFolder::~RecoveryFolder() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool RecoveryFolder::open(const std::string& folder, std::string& error) {
  // folder_ is kept even when opening fails, so write_copy retries the same folder later; an empty
  // one makes claim_orphans return nothing.
  folder_ = folder;
  if (folder.empty()) {
    error = "no state folder: neither XDG_STATE_HOME nor HOME is set";
    return false;
  }
  if (!make_dirs(folder, 0700)) {
    error = "cannot create the folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  return start_session(error);
}

bool RecoveryFolder::start_session(std::string& error) {
  // Ids are "seconds-pid-attempt"; the attempt number changes the name when that one is already
  // taken, for up to 100 tries.
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char id[64];
    std::snprintf(id, sizeof id, "%lld-%d-%u", static_cast<long long>(std::time(nullptr)),
                  static_cast<int>(getpid()), attempt);
    const int fd = create_locked_file(folder_, std::string(id) + kLockSuffix);
    if (fd >= 0) {
      id_ = id;
      lock_fd_ = fd;
      generation_ = 0;
      copy_.clear();
      return true;
    }
    // Only a taken name is retried; any other failure to create the file ends the start at once.
    if (errno != EEXIST) {
      error = "cannot create a file in " + folder_ + ": " + std::strerror(errno);
      return false;
    }
  }
  error = "no free session name in " + folder_;
  return false;
}

bool RecoveryFolder::write_copy(const uint8_t* data, size_t size, RecoveryInfo info,
                                std::string& error) {
  struct stat st;
  // fstat still works on the descriptor after its file is unlinked; a link count of 0 shows the
  // lock file is no longer in the folder.
  if (lock_fd_ < 0 || fstat(lock_fd_, &st) != 0 || st.st_nlink == 0) {
    // The lock file (or the whole folder) went away: a fresh session.
    if (lock_fd_ >= 0) ::close(lock_fd_);
    lock_fd_ = -1;
    // open assigns folder_ from its reference argument, so a copy is passed rather than folder_
    // itself.
    const std::string folder = folder_;
    if (!open(folder, error)) return false;
  }
  // generation_ advances only after both files are written, so a failed write reuses the number.
  // For example, id "5-7-0", generation 3 and a map layout give "5-7-0.3.map".
  const uint64_t generation = generation_ + 1;
  const std::string name =
      id_ + "." + std::to_string(generation) + "." + recovery_copy_extension(info.layout);
  if (!write_saved_file(file(name), data, size, error)) return false;
  info.copy = name;
  info.written = static_cast<int64_t>(std::time(nullptr));
  const std::string text = format_recovery_info(info);
  if (!write_saved_file(file(id_ + kSidecarSuffix), reinterpret_cast<const uint8_t*>(text.data()),
                        text.size(), error)) {
    // The new copy is removed, and the old sidecar still names the previous copy, which is left in
    // place.
    unlink(file(name).c_str());
    return false;
  }
  generation_ = generation;
  if (!copy_.empty()) unlink(file(copy_).c_str());  // the sidecar names the new one already
  copy_ = name;
  copy_info_ = info;
  return true;
}

void RecoveryFolder::remove_copy() {
  if (copy_.empty()) return;
  unlink(file(id_ + kSidecarSuffix).c_str());  // first: without it there is no copy
  unlink(file(copy_).c_str());
  sync_folder(folder_);
  copy_.clear();
}

void RecoveryFolder::close() {
  remove_copy();
  if (lock_fd_ < 0) return;
  // The lock file is unlinked before its descriptor is closed, so an editor that locks it in
  // between sees a link count of 0 and leaves it.
  unlink(file(id_ + kLockSuffix).c_str());
  ::close(lock_fd_);
  lock_fd_ = -1;
}

std::vector<OrphanCopy> RecoveryFolder::claim_orphans() {
  std::vector<OrphanCopy> orphans;
  if (folder_.empty()) return orphans;
  const std::vector<std::string> names = list_names(folder_);
  std::vector<std::string> ids;
  for (const std::string& name : names) {
    // The temporary file is removed only when its lock can be taken; a maker still between
    // mkostemp and link holds it.
    if (starts_with(name, kTempLockPrefix)) {
      // A lock file whose maker ended before naming it.
      const int fd = ::open(file(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(file(name).c_str());
      if (fd >= 0) ::close(fd);
      continue;
    }
    const std::string id = id_of(name);
    // The session's own files are skipped, and each id is listed once although its lock file and
    // sidecar both match.
    if (!id.empty() && id != id_ && std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  }
  for (const std::string& id : ids) {
    OrphanCopy orphan;
    orphan.id = id;
    orphan.lock_fd = lock_gone_session(folder_, id);
    if (orphan.lock_fd < 0) continue;
    std::string text;
    // Only a missing sidecar means the session never made a copy. Any other read failure goes on
    // to parse_recovery_info, which decides `readable`.
    if (!read_whole_file(file(id + kSidecarSuffix), text, kSidecarMaxBytes) && errno == ENOENT) {
      discard(orphan);  // a session that ended before its first copy
      continue;
    }
    orphan.readable = parse_recovery_info(text, orphan.info);
    orphans.push_back(std::move(orphan));
  }
  // Readable sidecars sort before unreadable ones, and among readable ones a larger `written`
  // sorts first. Unreadable ones compare equal, so stable_sort keeps them in listing order.
  std::stable_sort(orphans.begin(), orphans.end(), [](const OrphanCopy& a, const OrphanCopy& b) {
    if (a.readable != b.readable) return a.readable;
    return a.readable && a.info.written > b.info.written;
  });
  // Copies older than the one the sidecar names, and half-written files.
  for (const OrphanCopy& orphan : orphans) {
    // Unreadable orphans name no copy, so none of their files is removed here. generation_of
    // spares ID.lock and ID.recovery, since both parse to 0.
    if (!orphan.readable) continue;
    for (const std::string& name : names)
      if ((starts_with(name, orphan.id + ".") && generation_of(orphan.id, name) > 0 &&
           name != orphan.info.copy) ||
          starts_with(name, "." + orphan.id + "."))
        unlink(file(name).c_str());
  }
  return orphans;
}

std::string RecoveryFolder::copy_path(const OrphanCopy& orphan) const {
  return file(orphan.info.copy);
}

void RecoveryFolder::discard(OrphanCopy& orphan) {
  // An orphan whose lock is not held by this process is left untouched.
  if (orphan.lock_fd < 0) return;
  unlink(file(orphan.id + kSidecarSuffix).c_str());
  // The folder is listed again, since files may have changed since claim_orphans. The lock file is
  // removed last, so other editors see a locked session until everything else is gone.
  for (const std::string& name : list_names(folder_))
    if ((starts_with(name, orphan.id + ".") || starts_with(name, "." + orphan.id + ".")) &&
        name != orphan.id + kLockSuffix)
      unlink(file(name).c_str());
  unlink(file(orphan.id + kLockSuffix).c_str());
  sync_folder(folder_);
  release(orphan);
}

bool RecoveryFolder::set_aside(OrphanCopy& orphan, std::string& where) {
  where = file("kept");
  if (orphan.lock_fd < 0) return false;
  bool moved = make_dirs(where, 0700);
  for (const std::string& name : list_names(folder_)) {
    if (!moved) break;
    // Files starting with "." + id + "." are not moved. The lock file is never moved; it is
    // unlinked only when every rename succeeded.
    if (!starts_with(name, orphan.id + ".") || name == orphan.id + kLockSuffix) continue;
    // A failed rename ends the loop, and the lock file then stays in the folder.
    moved = rename(file(name).c_str(), (where + "/" + name).c_str()) == 0;
  }
  if (moved) {
    unlink(file(orphan.id + kLockSuffix).c_str());
    sync_folder(folder_);
    sync_folder(where);
  }
  release(orphan);
  return moved;
}

void RecoveryFolder::release(OrphanCopy& orphan) {
  if (orphan.lock_fd >= 0) ::close(orphan.lock_fd);
  orphan.lock_fd = -1;
}

void RecoveryFolder::adopt(OrphanCopy& orphan) {
  if (orphan.lock_fd < 0) return;
  // This session's own copy and sidecar are removed before the switch, and its lock file is
  // unlinked before its descriptor closes, as in close.
  remove_copy();
  if (lock_fd_ >= 0) {
    unlink(file(id_ + kLockSuffix).c_str());
    ::close(lock_fd_);
  }
  id_ = orphan.id;
  lock_fd_ = orphan.lock_fd;
  orphan.lock_fd = -1;
  copy_ = orphan.readable ? orphan.info.copy : "";
  copy_info_ = orphan.info;
  // Numbering continues after the adopted copy, so "5-7-0.12.zqm" makes the next write generation
  // 13. An unreadable orphan gives "" and 0.
  generation_ = generation_of(id_, copy_);
}

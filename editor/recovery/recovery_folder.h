// The recovery folder as several editors share it: each running editor holds
// a session of its own there, marked by a locked file, and copies left by an
// editor that did not close normally are those whose lock nobody holds.
//
// Files of a session with id ID (an id holds no "."):
//   ID.lock           exists from the session's start; locked (flock) by the
//                     editor for as long as it runs, so the kernel lets go of
//                     it when the process ends in any way
//   ID.recovery       the sidecar (recovery_info.h): present while there is a
//                     copy; written last, so it always names a whole copy
//   ID.GEN.EXT        the copy itself, GEN counting the copies of the session
// A lock file is made under a temporary name, locked, and only then linked to
// its name: no other editor ever sees it unlocked while its owner runs.
// Copies that fail to load are moved into the sub-folder "kept".
//
// Not thread-safe: one thread at a time (the recovery worker serialises the
// writes; the start-up offer runs before the worker has any work).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/recovery/recovery_info.h"

// A copy whose editor is gone, locked by this process while it is decided on.
struct OrphanCopy {
  std::string id;
  int lock_fd = -1;     // held while the copy is this process's to decide on
  bool readable = false;  // the sidecar could be read; `info` is valid only then
  RecoveryInfo info;
};

class RecoveryFolder {
 public:
  RecoveryFolder() = default;
  ~RecoveryFolder();  // lets go of the lock and any orphans; removes nothing
  RecoveryFolder(const RecoveryFolder&) = delete;
  RecoveryFolder& operator=(const RecoveryFolder&) = delete;

  // Makes `folder` when missing (mode 0700) and starts a session in it. False,
  // with the reason, when the folder cannot be made or written.
  bool open(const std::string& folder, std::string& error);
  bool is_open() const { return lock_fd_ >= 0; }
  const std::string& path() const { return folder_; }
  const std::string& session_id() const { return id_; }

  // ---- This editor's copy -----------------------------------------------------
  // Writes the copy `data` and then its sidecar `info` (with `copy` and
  // `written` filled in here), each whole or not at all and flushed to disk;
  // then removes the previous copy. On failure the previous copy stays and
  // `error` says why. A session whose folder or lock file was removed
  // meanwhile starts again under a new id.
  bool write_copy(const uint8_t* data, size_t size, RecoveryInfo info, std::string& error);
  // Removes the copy and its sidecar, if any; the session goes on.
  void remove_copy();
  bool has_copy() const { return !copy_.empty(); }
  // The sidecar of the current copy, as written last.
  const RecoveryInfo& copy_info() const { return copy_info_; }
  // Ends the session: the copy, the sidecar and the lock file are removed.
  void close();

  // ---- Copies of editors that are gone ------------------------------------------
  // Locks and returns every copy of another session whose editor is gone,
  // newest first (unreadable sidecars last). Leftovers of gone sessions that
  // hold no copy (a lock file alone, half-written temporary files) are
  // removed on the way.
  std::vector<OrphanCopy> claim_orphans();
  // Full path of an orphan's copy.
  std::string copy_path(const OrphanCopy& orphan) const;
  // Removes every file of the orphan and lets go of it.
  void discard(OrphanCopy& orphan);
  // Moves the orphan's sidecar and copy into "kept" (made when missing) and
  // lets go of it; false when they could not be moved (they then stay where
  // they are). `where` is the folder they went to.
  bool set_aside(OrphanCopy& orphan, std::string& where);
  // Lets go of the orphan without touching its files.
  void release(OrphanCopy& orphan);
  // This session continues the orphan's: its own lock file is given up and
  // the orphan's copy becomes this session's current copy.
  void adopt(OrphanCopy& orphan);

 private:
  bool start_session(std::string& error);
  std::string file(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
  std::string id_;
  int lock_fd_ = -1;
  uint64_t generation_ = 0;  // of the last copy written
  std::string copy_;         // file name of the current copy; "" = none
  RecoveryInfo copy_info_;
};

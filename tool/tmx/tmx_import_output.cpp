/*
 * Stages the output files of an import in one folder and gives them their names only once all of
 * them are written. open notes which missing folders it creates and makes them. It then takes an
 * exclusive, non-blocking flock on the folder and refuses it when it already holds an import name,
 * or when such a name is one of the map's inputs. write stores each file under a hidden mkostemp
 * name; commit then renames them all without replacing anything. A failed commit, or destruction
 * before commit, removes the staged files and the folders open made. Calls go open, writes, then
 * commit.
 */
#include "tool/tmx/tmx_import_output.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "editor/mapfile/safe_file_write.h"

namespace fs = std::filesystem;

namespace {

// Must be the same name as the level file run_import writes.
constexpr const char* kLevelFile = "level.zqm";

// A name the editor would load from the folder: the level file import
// writes, or a tile sheet (the rule of editor/sheets/sheet_names.h).
bool is_import_name(const std::string& name) {
  if (name == kLevelFile) return true;
  // The match is case-sensitive: "tiles0.png" and "tiles.tga" are import names, "tiles0.PNG" and
  // "sheet.png" are not.
  if (name.rfind("tiles", 0) != 0) return false;
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && (name.substr(dot) == ".png" || name.substr(dot) == ".tga");
}

bool same_file(const struct stat& a, const struct stat& b) {
  // Device and inode equal means the same file, even when reached through another path or a hard
  // link.
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// rename without replacing: fails with EEXIST when `to` exists. Where the
// file system cannot do that atomically, a hard link gives the same answer.
bool rename_new(const std::string& from, const std::string& to) {
  // EINVAL or ENOSYS mean no-replace renaming is unavailable here. Any other failure, EEXIST among
  // them, is returned with errno left for commit's message.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // link fails with EEXIST when `to` exists. The result of removing the hidden name is not
  // checked.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

}  // namespace

ImportOutput::~ImportOutput() {
  // Files are removed before the descriptor is closed, so the lock is still held while they go.
  if (!committed_) discard();
  if (lock_fd_ >= 0) close(lock_fd_);  // gives up the lock
}

void ImportOutput::discard() {
  // After a successful rename, the file is found under its final name and no longer under its
  // hidden one.
  for (const Staged& s : staged_) unlink((s.named ? s.final_path : s.temp).c_str());
  staged_.clear();
  std::error_code ec;
  // Deepest first, so each parent is empty by the time its turn comes.
  for (const std::string& folder : made_folders_) fs::remove(folder, ec);  // only when empty
  made_folders_.clear();
}

bool ImportOutput::open(const std::string& dir, const std::vector<std::string>& inputs,
                        std::string& error) {
  dir_ = dir;
  std::error_code ec;
  // Example: for /out/a/b with only /out existing, /out/a/b and then /out/a are noted.
  for (fs::path p = fs::absolute(dir, ec).lexically_normal(); !p.empty() && !fs::exists(p, ec);
       p = p.parent_path()) {
    made_folders_.push_back(p.string());
    // The root is its own parent, so the walk stops there.
    if (p == p.parent_path()) break;
  }
  // Its error is kept in ec only for the message; opening the folder below decides success.
  fs::create_directories(dir, ec);
  lock_fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_fd_ < 0) {
    error = "cannot make the folder " + dir + ": " +
            (ec ? ec.message() : std::string(std::strerror(errno)));
    return false;
  }
  // LOCK_NB makes a second import fail at once with EWOULDBLOCK instead of waiting.
  if (flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    made_folders_.clear();  // the other import's folder now
    error = errno == EWOULDBLOCK ? "another import is writing into " + dir
                                 : "cannot lock " + dir + ": " + std::strerror(errno);
    return false;
  }

  std::vector<struct stat> input_files;
  for (const std::string& input : inputs) {
    struct stat st;
    // Inputs that cannot be stat'ed are not compared.
    if (stat(input.c_str(), &st) == 0) input_files.push_back(st);
  }
  std::string first_taken;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!is_import_name(name)) continue;
    struct stat st;
    const std::string path = (fs::path(dir) / name).string();
    if (stat(path.c_str(), &st) == 0)
      for (size_t i = 0; i < input_files.size(); ++i)
        if (same_file(st, input_files[i])) {
          error = path + " is " + (i == 0 ? "the map itself" : "a file the map reads") +
                  ": the import would replace it; choose another folder";
          return false;
        }
    // The smallest name is reported, so the message does not depend on the order of the listing.
    if (first_taken.empty() || name < first_taken) first_taken = name;
  }
  if (ec) {
    error = "cannot list " + dir + ": " + ec.message();
    return false;
  }
  if (!first_taken.empty()) {
    error = dir + " already holds " + first_taken +
            ": import writes only into a folder without a level or tile sheets";
    return false;
  }
  return true;
}

bool ImportOutput::write(const std::string& name, const uint8_t* data, size_t size,
                         std::string& error) {
  // Example: "tiles0.png" is staged as ".tiles0.png.XXXXXX", and mkostemp replaces the Xs inside
  // the string.
  std::string temp = (fs::path(dir_) / ("." + name + ".XXXXXX")).string();
  const int fd = mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a file in " + dir_ + ": " + std::strerror(errno);
    return false;
  }
  // Recorded before anything is written, so a failed write still leaves its hidden file for
  // discard to remove.
  staged_.push_back({temp, (fs::path(dir_) / name).string(), false});
  // umask can only be read by setting it, so it is restored at once. With a mask of 022 the file
  // gets 0644.
  const mode_t mask = umask(0);
  umask(mask);
  const char* step = nullptr;
  if (fchmod(fd, 0666 & ~mask) != 0) step = "set the permissions of";
  else if (!write_all(fd, data, size)) step = "write";
  else if (fsync(fd) != 0) step = "flush";
  // When close succeeds, or an earlier step already failed, the reported errno is the first
  // failing step's.
  const int saved_errno = errno;
  if (close(fd) != 0 && !step) step = "close";
  else errno = saved_errno;
  if (step) {
    error = std::string("cannot ") + step + " " + temp + " (to be " + staged_.back().final_path +
            "): " + std::strerror(errno);
    return false;
  }
  return true;
}

bool ImportOutput::commit(std::string& error) {
  // The first failure stops the loop. discard then removes both the files already named and those
  // not yet named.
  for (Staged& s : staged_) {
    if (!rename_new(s.temp, s.final_path)) {
      error = "cannot write " + s.final_path + ": " + std::strerror(errno);
      discard();
      return false;
    }
    s.named = true;
  }
  // A folder that cannot be opened here is not an error; the files are already named.
  if (const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    fsync(fd);  // the names themselves made durable
    close(fd);
  }
  committed_ = true;
  return true;
}

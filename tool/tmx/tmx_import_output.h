// The files of an import written into its output folder: all of them or none,
// never replacing a file, never mixed with another import's.
//
// The folder (made when missing) is locked while the import writes into it,
// so that a second import into the same folder is refused instead of
// mixing its files with the first one's. A folder that already holds a level
// file or a tile sheet is refused: the import never replaces a file (an
// input of the map among them). Every file is written under a unique hidden
// name first and is given its own name only once all of them are complete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ImportOutput {
 public:
  ImportOutput() = default;
  // Unless committed: the files written so far are removed, and so is the
  // folder when this made it (and nothing else has appeared in it).
  ~ImportOutput();
  ImportOutput(const ImportOutput&) = delete;
  ImportOutput& operator=(const ImportOutput&) = delete;

  // Makes `dir` when missing, locks it and checks that it holds none of the
  // files an import writes ("level.zqm", tile sheets) and that none of
  // those names is one of `inputs` (the map's own files). False with a
  // one-line reason.
  bool open(const std::string& dir, const std::vector<std::string>& inputs, std::string& error);

  // Writes `size` bytes under a hidden name in the folder, to be named `name`.
  // False with a reason naming the file.
  bool write(const std::string& name, const uint8_t* data, size_t size, std::string& error);

  // Gives every written file its name; none may exist by then. False with a
  // reason naming the file at fault; then none of them has its name.
  bool commit(std::string& error);

 private:
  void discard();

  struct Staged {
    std::string temp, final_path;
    bool named = false;
  };
  std::string dir_;
  std::vector<std::string> made_folders_;  // deepest first
  int lock_fd_ = -1;
  std::vector<Staged> staged_;
  bool committed_ = false;
};

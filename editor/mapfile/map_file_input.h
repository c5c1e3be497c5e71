// Reading the bytes of a map file: a regular file by its size, anything else
// (a pipe, a terminal, a character device) as its bytes arrive.
#pragma once

#include <cstdint>
#include <string>

#include "editor/mapfile/file_bytes.h"
#include "editor/mapfile/map_body_source.h"

class MapFileInput {
 public:
  MapFileInput() = default;
  ~MapFileInput();
  MapFileInput(const MapFileInput&) = delete;
  MapFileInput& operator=(const MapFileInput&) = delete;

  // What open accepts besides regular files.
  enum class Accept {
    AnyReadable,   // pipes and devices too, read as their bytes arrive (batch use)
    RegularFiles,  // nothing else: opening or reading a FIFO or a terminal can
                   // block for good, which a window must never do
  };
  // False when `path` cannot be opened for reading, is a folder, or is not a
  // regular file while only regular files are accepted. Never blocks in
  // RegularFiles mode (a FIFO without a writer is looked at, not waited for).
  bool open(const std::string& path, Accept accept = Accept::AnyReadable);

  // Appends bytes until `buf` holds `limit` bytes or the input ends or fails
  // (a failing read counts as the end). A regular file is read in one go up
  // to its size; any other input in chunks that grow with what has arrived,
  // so memory follows the bytes really received, never `limit`. Throws
  // std::bad_alloc when the bytes received do not fit in memory.
  void read_up_to(uint64_t limit, FileBytes& buf);

  // The body that follows `body_offset` bytes of the file, at most
  // `max_bytes` of it. A regular file's body is left in the file, to be read
  // a window at a time (its size is the file's); any other input is read on
  // into `buf`, which holds its first bytes already, and the body is there.
  // The source lives as long as this input and, for other input, `buf`.
  MapBodySource body(uint64_t body_offset, uint64_t max_bytes, FileBytes& buf);

 private:
  int fd_ = -1;
  bool regular_ = false;
  uint64_t size_ = 0;  // regular files only
  bool ended_ = false;
};

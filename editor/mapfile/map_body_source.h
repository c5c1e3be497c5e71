// The bytes of a map body (the file after its header) as the body readers
// see them: either all in memory, or read from a file a window at a time, so
// that a large file never sits in memory whole beside the level it becomes.
#pragma once

#include <cstddef>
#include <cstdint>

class MapBodySource {
 public:
  // `size` bytes at `data`, which must outlive the source.
  static MapBodySource memory(const uint8_t* data, size_t size);
  // `size` bytes of the open file `fd` from byte `offset` on, read with
  // pread (the file position is left alone). The file is not closed here.
  static MapBodySource file(int fd, uint64_t offset, uint64_t size);

  // Bytes of the body. A file read that comes up short (the file shrank
  // meanwhile, or a read failed) ends the body where the read stopped or
  // where the file ends now, whichever comes first: size() becomes that, as
  // if the file had always ended there.
  uint64_t size() const { return size_; }

  // The whole body when it is in memory; nullptr for a file.
  const uint8_t* in_memory() const { return data_; }

  // Copies the bytes [at, at + n) into `dst` as far as the body holds them
  // and returns how many were copied.
  size_t read(uint64_t at, uint8_t* dst, size_t n);

 private:
  MapBodySource() = default;
  void end_at(uint64_t stopped);  // after a short read that stopped at `stopped`
  const uint8_t* data_ = nullptr;
  int fd_ = -1;
  uint64_t offset_ = 0;  // of the body in the file
  uint64_t size_ = 0;
};

// A rapidjson output stream that gathers bytes in a buffer and writes them
// to a file descriptor in chunks, so that a document of any size streams out
// in constant memory. After a failed write nothing more is written and
// failed() says so (with the system's errno in error()).
#pragma once

#include <cstddef>
#include <memory>

class ChunkedFdStream {
 public:
  typedef char Ch;  // rapidjson's stream concept

  explicit ChunkedFdStream(int fd);

  void Put(char c) {
    if (used_ == kChunk) Flush();
    buffer_[used_++] = c;
  }
  // Writes what is gathered. Safe to call after a failure (does nothing).
  void Flush();

  bool failed() const { return error_ != 0; }
  int error() const { return error_; }  // errno of the failed write, else 0

 private:
  static constexpr size_t kChunk = size_t(256) << 10;  // bytes per write
  int fd_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  int error_ = 0;
};

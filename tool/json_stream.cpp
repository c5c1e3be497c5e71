/*
 * Drains the gathered bytes to the descriptor, looping over partial writes, retrying on EINTR and
 * stopping for good on any other error.
 */
#include "tool/json_stream.h"

#include <unistd.h>

#include <cerrno>

ChunkedFdStream::ChunkedFdStream(int fd) : fd_(fd), buffer_(new char[kChunk]) {}

void ChunkedFdStream::Flush() {
  const char* p = buffer_.get();
  size_t left = used_;
  // Emptied even on failure, so later Puts keep filling a buffer that is never written.
  used_ = 0;
  while (left > 0 && !error_) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno != EINTR) error_ = errno;
      continue;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

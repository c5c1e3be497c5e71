#include "editor/mapfile/map_body_source.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

MapBodySource MapBodySource::memory(const uint8_t* data, size_t size) {
  MapBodySource s;
  s.data_ = data;
  s.size_ = size;
  return s;
}

MapBodySource MapBodySource::file(int fd, uint64_t offset, uint64_t size) {
  MapBodySource s;
  s.fd_ = fd;
  s.offset_ = offset;
  s.size_ = size;
  return s;
}

size_t MapBodySource::read(uint64_t at, uint8_t* dst, size_t n) {
  if (at >= size_) return 0;
  n = static_cast<size_t>(std::min<uint64_t>(n, size_ - at));
  if (data_) {
    std::memcpy(dst, data_ + at, n);
    return n;
  }
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd_, dst + got, n - got, static_cast<off_t>(offset_ + at + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      end_at(at + got);
      break;
    }
    got += static_cast<size_t>(r);
  }
  return got;
}

void MapBodySource::end_at(uint64_t stopped) {
  // A read that starts past the file's new end stops at once; the body ends
  // where the file does then, not where that read began.
  struct stat st;
  if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    const uint64_t file_size = static_cast<uint64_t>(st.st_size);
    stopped = std::min(stopped, file_size > offset_ ? file_size - offset_ : 0);
  }
  size_ = std::min(size_, stopped);
}

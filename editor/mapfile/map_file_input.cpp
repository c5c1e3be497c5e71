/*
 * Reads a map file's bytes: a regular file by its stat size, any other input in chunks as they
 * arrive. open must succeed before read_up_to or body; both use the descriptor it leaves.
 * read_up_to appends to a caller's buffer, and body hands back either a window source over the
 * regular file or a memory source over that buffer. ended_ stays set, so no read follows an end
 * already seen.
 */
#include "editor/mapfile/map_file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Chunk is the larger of this and the bytes held: 64, 64, 128, 256 KiB and so on, so the buffer
// doubles.
constexpr size_t kFirstChunk = size_t(64) << 10;  // bytes; later chunks double with what arrived

// Reads up to `want` bytes into `dst`, retrying short reads until the input
// ends or fails. Returns the bytes read.
size_t read_fully(int fd, uint8_t* dst, size_t want) {
  size_t got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd, dst + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace

MapFileInput::~MapFileInput() {
  if (fd_ >= 0) ::close(fd_);
}

bool MapFileInput::open(const std::string& path, Accept accept) {
  const bool regular_only = accept == Accept::RegularFiles;
  // O_NONBLOCK lets opening a FIFO without a writer return at once.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | (regular_only ? O_NONBLOCK : 0));
  if (fd_ < 0) return false;
  struct stat st;
  // The descriptor stays in fd_ on these failures; the destructor closes it.
  if (fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) return false;
  regular_ = S_ISREG(st.st_mode);
  if (regular_only) {
    if (!regular_) return false;
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);  // reads of a file wait as usual
  }
  size_ = regular_ ? static_cast<uint64_t>(st.st_size) : 0;
  return true;
}

void MapFileInput::read_up_to(uint64_t limit, FileBytes& buf) {
  if (regular_) limit = std::min(limit, size_);
  while (!ended_ && buf.size() < limit) {
    const uint64_t missing = limit - buf.size();
    const uint64_t chunk = regular_ ? missing : std::max<uint64_t>(buf.size(), kFirstChunk);
    const size_t want = static_cast<size_t>(std::min(missing, chunk));
    const size_t old = buf.size();
    buf.resize(old + want);
    const size_t got = read_fully(fd_, buf.data() + old, want);
    // Shrinks back to what arrived, so buf never holds bytes that were not read.
    buf.resize(old + got);
    if (got < want) ended_ = true;
  }
}

MapBodySource MapFileInput::body(uint64_t body_offset, uint64_t max_bytes, FileBytes& buf) {
  if (regular_) {
    // A header longer than the file leaves a body of 0 bytes.
    const uint64_t after_header = size_ > body_offset ? size_ - body_offset : 0;
    return MapBodySource::file(fd_, body_offset, std::min(after_header, max_bytes));
  }
  read_up_to(body_offset + max_bytes, buf);
  // Input that ended before body_offset gives an empty body.
  const size_t start = static_cast<size_t>(std::min<uint64_t>(body_offset, buf.size()));
  return MapBodySource::memory(buf.data() + start, buf.size() - start);
}

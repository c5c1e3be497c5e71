#include "editor/view/large_buffer.h"

#include <sys/mman.h>

#include <new>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

}  // namespace

void prefer_huge_pages(void* data, std::size_t bytes) {
  const std::uintptr_t start = ((std::uintptr_t)data + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = ((std::uintptr_t)data + bytes) & ~(kHugePage - 1);
  if (end > start) madvise((void*)start, end - start, MADV_HUGEPAGE);
}

LargeBuffer::LargeBuffer(std::size_t size) : size_(size) {
  if (size == 0) return;
  // Fresh anonymous pages: the kernel hands them out zeroed as they are
  // first touched, so nothing is cleared twice.
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<uint8_t*>(memory);
  prefer_huge_pages(data_, size_);
}

LargeBuffer::~LargeBuffer() { release(); }

void LargeBuffer::release() {
  if (data_) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

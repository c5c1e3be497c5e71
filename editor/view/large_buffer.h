// Buffers of many megabytes that are filled once (a level picture, its PNG
// rows): asked for huge pages where the kernel allows them, so that filling
// them costs a page fault per 2 MiB instead of per 4 KiB, and never cleared
// before use.
#pragma once

#include <cstddef>
#include <cstdint>

// Asks for huge pages under [data, data + bytes) (the whole 2 MiB pages in
// it); only a hint: nothing changes when the kernel declines.
void prefer_huge_pages(void* data, std::size_t bytes);

// `size` bytes of uninitialised memory, released with the buffer. Throws
// std::bad_alloc when the memory cannot be had.
class LargeBuffer {
 public:
  explicit LargeBuffer(std::size_t size);
  ~LargeBuffer();
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;

  uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  // Gives the memory back now (the buffer is then empty).
  void release();

 private:
  uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// Allocator for the large, short-lived blocks of level data: cell records
// (the level, its undo snapshots, the clipboard) and whole map files.
//
// Blocks of 2 MiB or more are aligned to 2 MiB and marked for transparent
// huge pages. The first touch of fresh memory otherwise costs one page fault
// per 4 KiB, which on virtual machines outweighs copying the level itself
// (a 32 MiB level: about 90 ms of faults against 2 ms of copying). Smaller
// blocks come from the ordinary heap. Failure is reported as std::bad_alloc,
// as with the standard allocator.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  static constexpr size_t HUGE_PAGE = size_t(2) << 20;  // bytes

  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
    const size_t bytes = n * sizeof(T);
    if (bytes < HUGE_PAGE) return static_cast<T*>(::operator new(bytes));
    const size_t rounded = (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    void* p = nullptr;
    if (posix_memalign(&p, HUGE_PAGE, rounded) != 0) throw std::bad_alloc();
    madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without huge pages it still works
    return static_cast<T*>(p);
  }

  void deallocate(T* p, size_t n) {
    if (n * sizeof(T) < HUGE_PAGE)
      ::operator delete(p);
    else
      std::free(p);
  }

  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const { return true; }
  template <class U>
  bool operator!=(const LargeBlockAllocator<U>&) const { return false; }
};

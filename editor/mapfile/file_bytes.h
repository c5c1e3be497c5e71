// A byte buffer for whole map files, read or written: growing it leaves the
// new bytes uninitialised (the reader or writer overwrites them at once), and
// a large buffer lives on huge pages like the level it comes from or becomes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "editor/model/large_block_allocator.h"

template <class T>
struct UninitialisedAllocator : LargeBlockAllocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using FileBytes = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

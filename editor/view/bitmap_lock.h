// Scoped helpers for Allegro bitmaps on paths that may throw std::bad_alloc:
// a bitmap destroyed with its owner, a lock released with its guard, and the
// new-bitmap settings put back when a scope that changed them ends.
#pragma once

#include <allegro5/allegro.h>

#include <cstdint>
#include <memory>

struct BitmapDeleter {
  void operator()(ALLEGRO_BITMAP* bitmap) const { al_destroy_bitmap(bitmap); }
};
using OwnedBitmap = std::unique_ptr<ALLEGRO_BITMAP, BitmapDeleter>;

// While alive, new bitmaps are memory bitmaps (in `format`, unless it is
// ALLEGRO_PIXEL_FORMAT_ANY); the flags and format before are put back after.
class NewMemoryBitmaps {
 public:
  explicit NewMemoryBitmaps(int format = ALLEGRO_PIXEL_FORMAT_ANY)
      : flags_(al_get_new_bitmap_flags()), format_(al_get_new_bitmap_format()) {
    al_set_new_bitmap_flags((flags_ & ~ALLEGRO_VIDEO_BITMAP) | ALLEGRO_MEMORY_BITMAP);
    if (format != ALLEGRO_PIXEL_FORMAT_ANY) al_set_new_bitmap_format(format);
  }
  ~NewMemoryBitmaps() {
    al_set_new_bitmap_flags(flags_);
    al_set_new_bitmap_format(format_);
  }
  NewMemoryBitmaps(const NewMemoryBitmaps&) = delete;
  NewMemoryBitmaps& operator=(const NewMemoryBitmaps&) = delete;

 private:
  const int flags_, format_;
};

// The whole bitmap locked as 32-bit RGBA bytes (ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE)
// for as long as the guard lives. locked() is false when Allegro refused.
class RgbaLock {
 public:
  RgbaLock(ALLEGRO_BITMAP* bitmap, int lock_flags)
      : bitmap_(bitmap), region_(al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, lock_flags)) {}
  ~RgbaLock() {
    if (region_) al_unlock_bitmap(bitmap_);
  }
  RgbaLock(const RgbaLock&) = delete;
  RgbaLock& operator=(const RgbaLock&) = delete;

  bool locked() const { return region_ != nullptr; }
  uint8_t* pixels() const { return static_cast<uint8_t*>(region_->data); }  // row 0
  int pitch() const { return region_->pitch; }  // bytes from a row to the next; may be negative

 private:
  ALLEGRO_BITMAP* bitmap_;
  ALLEGRO_LOCKED_REGION* region_;
};

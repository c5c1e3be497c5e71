// The selection as it was when a Marquee gesture began: one bit per cell, all
// the Marquee drag reads back (it restores the cells of the old rectangle to
// this state on every step).
//
// Copies share the bits: they are written once, by capture, and never changed
// afterwards, so an undo snapshot holding a copy costs a pointer, not a level.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "editor/model/tile_grid.h"

class SavedSelection {
 public:
  // Takes the selection bits of `tiles` (layer-0 records).
  void capture(const TileGrid& tiles);
  // Whether cell (row, col) was selected; false for cells outside the level
  // as it was captured (rows and columns may have been added since).
  bool selected(int row, int col) const {
    if (!bits_ || row < 0 || col < 0 || row >= height_ || col >= width_) return false;
    return (*bits_)[static_cast<size_t>(row) * width_ + col];
  }
  int width() const { return width_; }
  int height() const { return height_; }
  // Bytes of the bit storage (shared between copies).
  size_t bytes() const { return bits_ ? (bits_->size() + 7) / 8 : 0; }

  bool operator==(const SavedSelection& o) const {
    if (width_ != o.width_ || height_ != o.height_) return false;
    if (bits_ == o.bits_) return true;
    if (!bits_ || !o.bits_) return false;
    return *bits_ == *o.bits_;
  }
  bool operator!=(const SavedSelection& o) const { return !(*this == o); }

 private:
  int width_ = 0, height_ = 0;
  std::shared_ptr<const std::vector<bool>> bits_;  // row-major; null before the first capture
};

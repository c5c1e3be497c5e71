// TileGrid: the cell storage of the level, its saved selection and the clipboard.
//
// A rectangle of `height` rows by `width` columns, every cell holding exactly
// `layers` _Tile records, stored flat and contiguous in row-major order with a
// cell's layers adjacent: index ((row * width) + column) * layers + layer.
// x is always a column, y a row. Copying a grid is one allocation and one copy
// of the records, which keeps undo snapshots cheap.
//
// Reads go through the const accessors; the single mutable path to a record is
// `edit`. The structural operations keep the rectangle: a new row, column or
// layer is made of blank records.
#pragma once

#include <cstddef>
#include <vector>

#include "editor/model/large_block_allocator.h"
#include "editor/model/tile.h"

class TileGrid {
 public:
  // Record storage; large grids live on huge pages (see LargeBlockAllocator).
  using Records = std::vector<_Tile, LargeBlockAllocator<_Tile>>;

  TileGrid() = default;
  // A blank grid; negative sizes count as 0.
  TileGrid(int width, int height, int layers) { resize_blank(width, height, layers); }

  int width() const { return width_; }    // columns
  int height() const { return height_; }   // rows
  int layers() const { return layers_; }   // records per cell
  bool empty() const { return records_.empty(); }
  bool contains(int row, int col) const {
    return row >= 0 && row < height_ && col >= 0 && col < width_;
  }

  // Record `layer` of the cell (row, col). No bounds check: callers stay inside.
  const _Tile& at(int row, int col, int layer) const { return records_[index(row, col) + layer]; }
  // The `layers()` records of the cell (row, col), layer 0 first.
  const _Tile* cell(int row, int col) const { return records_.data() + index(row, col); }
  // The one write path to a record.
  _Tile& edit(int row, int col, int layer) { return records_[index(row, col) + layer]; }

  // All records in storage order (for bulk readers such as the map writer).
  const Records& records() const { return records_; }
  // Bytes of record storage held (allocated capacity, not just the used part).
  size_t bytes() const { return records_.capacity() * sizeof(_Tile); }

  // Becomes a blank rectangle of the given size; negative sizes count as 0.
  void resize_blank(int width, int height, int layers);
  // Becomes a rectangle of the given size (negative sizes count as 0) whose
  // records the caller overwrites, every one of them, before any other use:
  // they are left as they are (old records, or blank ones where the grid
  // grew) instead of being blank-filled first. An allocation large enough is
  // kept. Returns the first record; nullptr when the rectangle is empty.
  _Tile* resize_for_overwrite(int width, int height, int layers);

  // Blank row / column / layer inserted before index `at`; -1 (or any index
  // outside 0..count) appends after the last.
  void insert_row(int at);
  void insert_column(int at);
  void insert_layer(int at);
  // Remove row / column / layer `at`; false and no change when `at` is outside.
  bool erase_row(int at);
  bool erase_column(int at);
  bool erase_layer(int at);

  bool operator==(const TileGrid& o) const {
    return width_ == o.width_ && height_ == o.height_ && layers_ == o.layers_ &&
           records_ == o.records_;
  }
  bool operator!=(const TileGrid& o) const { return !(*this == o); }

 private:
  size_t index(int row, int col) const {
    return (static_cast<size_t>(row) * width_ + col) * layers_;
  }

  int width_ = 0;
  int height_ = 0;
  int layers_ = 0;
  Records records_;
};

/*
 * Resizes and edits a flat array of tile records ordered by row, then column, then layer. This
 * keeps the records of one cell adjacent and makes each row one contiguous run. Width, height and
 * layer count are clamped to non-negative values and kept in step with the array length. Insertion
 * turns an out-of-range index into an append, while erasing an out-of-range index returns false
 * and leaves the grid unchanged.
 */
#include "editor/model/tile_grid.h"

#include <algorithm>

namespace {
int non_negative(int v) { return v < 0 ? 0 : v; }
// Insertion index for a count of `count` items: -1 or anything outside
// 0..count appends.
int insertion_point(int at, int count) { return (at < 0 || at > count) ? count : at; }
}  // namespace

void TileGrid::resize_blank(int width, int height, int layers) {
  width_ = non_negative(width);
  height_ = non_negative(height);
  layers_ = non_negative(layers);
  // Every record becomes blank; a grid 3 wide, 2 high with 2 layers gets 12 blank records.
  records_.assign(static_cast<size_t>(width_) * height_ * layers_, _Tile());
}

_Tile* TileGrid::resize_for_overwrite(int width, int height, int layers) {
  width_ = non_negative(width);
  height_ = non_negative(height);
  layers_ = non_negative(layers);
  const size_t count = static_cast<size_t>(width_) * height_ * layers_;
  // The block is replaced only when the current one is too small. Otherwise it is reused and
  // surviving records keep their old values, so callers must overwrite every record.
  if (count > records_.capacity()) {
    // The old records are not kept: free them before taking the new block.
    Records().swap(records_);
    records_.reserve(count);
  }
  records_.resize(count);  // shrinking writes nothing; growing writes blanks
  // An empty grid always yields nullptr.
  return records_.empty() ? nullptr : records_.data();
}

void TileGrid::insert_row(int at) {
  const int row = insertion_point(at, height_);
  const size_t row_records = static_cast<size_t>(width_) * layers_;
  records_.reserve(records_.size() + row_records);  // exact: no doubling of a large level
  // A row is one contiguous run of width × layers records, so a single insert places it; row 2 of
  // a grid 4 wide with 3 layers starts at record 24.
  records_.insert(records_.begin() + row * row_records, row_records, _Tile());
  ++height_;
}

void TileGrid::insert_column(int at) {
  const int col = insertion_point(at, width_);
  // A column is spread across every row, so the grid is rebuilt into a new array. Each row copies
  // the cells before col, then one blank cell of layers_ records, then the rest of the row.
  Records out;
  out.reserve(static_cast<size_t>(width_ + 1) * height_ * layers_);
  for (int r = 0; r < height_; ++r) {
    const _Tile* row = records_.data() + index(r, 0);
    out.insert(out.end(), row, row + static_cast<size_t>(col) * layers_);
    out.insert(out.end(), layers_, _Tile());
    out.insert(out.end(), row + static_cast<size_t>(col) * layers_,
               row + static_cast<size_t>(width_) * layers_);
  }
  records_.swap(out);
  ++width_;
}

void TileGrid::insert_layer(int at) {
  const int layer = insertion_point(at, layers_);
  const size_t cells = static_cast<size_t>(width_) * height_;
  Records out;
  out.reserve(cells * (layers_ + 1));
  // A cell's layers are contiguous, so each cell is copied with one blank record spliced in at
  // index layer.
  for (size_t c = 0; c < cells; ++c) {
    const _Tile* cell = records_.data() + c * layers_;
    out.insert(out.end(), cell, cell + layer);
    out.push_back(_Tile());
    out.insert(out.end(), cell + layer, cell + layers_);
  }
  records_.swap(out);
  ++layers_;
}

bool TileGrid::erase_row(int at) {
  if (at < 0 || at >= height_) return false;
  const size_t row_records = static_cast<size_t>(width_) * layers_;
  auto first = records_.begin() + at * row_records;
  records_.erase(first, first + row_records);
  --height_;
  return true;
}

bool TileGrid::erase_column(int at) {
  if (at < 0 || at >= width_) return false;
  // Compact in place, row by row, skipping the cell of column `at`.
  size_t out = 0;
  // The write position out never runs ahead of the read position in, so no cell is overwritten
  // before it has been copied.
  for (int r = 0; r < height_; ++r) {
    for (int c = 0; c < width_; ++c) {
      if (c == at) continue;
      const size_t in = index(r, c);
      std::copy(records_.begin() + in, records_.begin() + in + layers_, records_.begin() + out);
      out += layers_;
    }
  }
  records_.resize(out);
  --width_;
  return true;
}

bool TileGrid::erase_layer(int at) {
  if (at < 0 || at >= layers_) return false;
  const size_t cells = static_cast<size_t>(width_) * height_;
  size_t out = 0;
  for (size_t c = 0; c < cells; ++c) {
    for (int l = 0; l < layers_; ++l) {
      // Compacts in place like erase_column; out never passes c * layers_ + l, and it ends at
      // cells × (layers_ − 1).
      if (l != at) records_[out++] = records_[c * layers_ + l];
    }
  }
  records_.resize(out);
  --layers_;
  return true;
}

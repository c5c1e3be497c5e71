// A TileGrid whose copies share one storage until one of them is written
// (copy on write). The clipboard is held this way: an undo snapshot copies a
// pointer, not the copied cells, and the editor's next change to the
// clipboard (a copy, a cut, a layer inserted or deleted) leaves the
// snapshots' grid as it was.
//
// Reads go through the const members (or the grid itself, `grid()`); every
// write goes through `write()`, which first gives this copy a storage of its
// own when another copy still shares it.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "editor/model/tile_grid.h"

class SharedTileGrid {
 public:
  SharedTileGrid() = default;
  // Takes `grid` as its contents (implicit: `clipboard = TileGrid(w, h, l)`).
  SharedTileGrid(TileGrid grid) : grid_(std::make_shared<TileGrid>(std::move(grid))) {}

  const TileGrid& grid() const { return grid_ ? *grid_ : empty_grid(); }
  operator const TileGrid&() const { return grid(); }

  int width() const { return grid().width(); }
  int height() const { return grid().height(); }
  int layers() const { return grid().layers(); }
  bool empty() const { return grid().empty(); }
  bool contains(int row, int col) const { return grid().contains(row, col); }
  const _Tile& at(int row, int col, int layer) const { return grid().at(row, col, layer); }
  const _Tile* cell(int row, int col) const { return grid().cell(row, col); }
  // Bytes of the record storage, counted in full although copies share it.
  size_t bytes() const { return grid().bytes(); }
  // Whether this and `o` share one storage.
  bool shares_storage_with(const SharedTileGrid& o) const { return grid_ && grid_ == o.grid_; }

  // The grid for writing, no longer shared with any other copy.
  TileGrid& write() {
    if (!grid_)
      grid_ = std::make_shared<TileGrid>();
    else if (grid_.use_count() > 1)
      grid_ = std::make_shared<TileGrid>(*grid_);
    return *grid_;
  }
  _Tile& edit(int row, int col, int layer) { return write().edit(row, col, layer); }

  bool operator==(const SharedTileGrid& o) const {
    return grid_ == o.grid_ || grid() == o.grid();
  }
  bool operator!=(const SharedTileGrid& o) const { return !(*this == o); }

 private:
  static const TileGrid& empty_grid() {
    static const TileGrid empty;
    return empty;
  }

  std::shared_ptr<TileGrid> grid_;  // null: the empty grid
};

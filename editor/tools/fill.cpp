// The Fill tool: a flood fill of the region of cells matching the start
// cell's tile (Ctrl: every matching cell of the level), with the selected
// block repeated across it, its top-left tile on the start cell (Alt: with
// empty tiles). The visible variant (right button) compares what each cell
// shows, its topmost visible non-empty tile, but still writes on `layer`.
#include "editor/input/modifiers.h"
#include "editor/leveleditor.h"
#include "editor/tools/region_walk.h"
#include "editor/tools/sheet_geometry.h"

namespace {

// Highest layer of the cell whose flag in `visible` is set and whose record
// shows a tile; -1 when there is none.
int top_visible_layer(const _Tile* cell, int layers, const std::vector<bool>& visible) {
  for (int l = layers - 1; l >= 0; --l)
    if (visible[l] && cell[l].number >= 0 && cell[l].sheet >= 0) return l;
  return -1;
}

int positive_mod(int a, int m) {
  const int r = a % m;
  return r < 0 ? r + m : r;
}

struct FillJob {
  const TileGrid& tiles;
  const std::vector<bool>& layer_visible;
  SheetGeometry geometry;
  int x0, y0, layer;
  bool visible, clear;
  int target_number, target_sheet;
  TileBlock block;
  int sheet;  // sheet of the pattern tiles

  bool matches(int x, int y) const {
    const _Tile* cell = tiles.cell(y, x);
    if (!visible) return cell[layer].number == target_number && cell[layer].sheet == target_sheet;
    const int l = top_visible_layer(cell, tiles.layers(), layer_visible);
    if (l < 0) {
      // A cell showing nothing matches an empty target, by its layer-0 record.
      return target_number < 0 && cell[0].number == target_number &&
             cell[0].sheet == target_sheet;
    }
    return cell[l].number == target_number && cell[l].sheet == target_sheet;
  }

  // Pattern tile number of cell (x, y).
  int pattern(int x, int y) const {
    const int dx = positive_mod(x - x0, block.w), dy = positive_mod(y - y0, block.h);
    return block.x + dx + geometry.per_row * (block.y + dy);
  }
};

}  // namespace

void Iv_Leveleditor::fill(int x, int y, int layer, bool visible, TileBlock block) {
  if (block.w <= 0) block.w = 1;  // steps of an old macro may carry no block
  if (block.h <= 0) block.h = 1;
  FillJob job{tiles, layer_visible, SheetGeometry::current(), x, y, layer, visible, alt_held(),
              -1, -1, block, current_sheet};
  const bool all = ctrl_held();

  // The target: the start cell's tile on its compare layer.
  const _Tile* start = tiles.cell(y, x);
  int compare = layer;
  if (visible) {
    compare = top_visible_layer(start, layers, layer_visible);
    if (compare < 0) compare = 0;
  }
  job.target_number = start[compare].number;
  job.target_sheet = start[compare].sheet;

  const SheetGeometry& g = job.geometry;
  if (all) {
    // Every matching cell, rows from the top, cells from the left. The sheet
    // column and row bytes follow the written number even when clearing.
    for (int cy = 0; cy < height(); ++cy)
      for (int cx = 0; cx < width(); ++cx) {
        if (!job.matches(cx, cy)) continue;
        _Tile& t = tiles.edit(cy, cx, layer);
        if (job.clear) {
          t.number = -1;
          t.sheet = -1;
          t.x = static_cast<uint8_t>(g.per_row > 0 ? -1 % g.per_row : -1);
          t.y = static_cast<uint8_t>(g.per_row > 0 ? -1 / g.per_row : -1);
          changed = true;
        } else {
          const int n = job.pattern(cx, cy);
          if (!g.paintable(n, job.sheet)) continue;
          g.write(t, n, job.sheet);
          changed = true;
        }
      }
    return;
  }

  // Contiguous: the visited bit (layer-0 flags) is cleared everywhere, then
  // set on every cell the walk reaches; it stays set afterwards.
  for (int cy = 0; cy < height(); ++cy)
    for (int cx = 0; cx < width(); ++cx) tiles.edit(cy, cx, 0).flags &= ~TILE_FLAG_VISITED;
  RegionStack stack;
  region_walk(
      width(), height(), x, y, stack,
      [&](int cx, int cy) {
        if (tiles.at(cy, cx, 0).flags & TILE_FLAG_VISITED) return false;
        if (!job.matches(cx, cy)) return false;
        tiles.edit(cy, cx, 0).flags |= TILE_FLAG_VISITED;
        return true;
      },
      [&](int cx, int cy) {
        if (job.matches(cx, cy)) {
          _Tile& t = tiles.edit(cy, cx, layer);
          if (job.clear) {
            clear_tile(t);
            changed = true;
          } else {
            const int n = job.pattern(cx, cy);
            if (g.paintable(n, job.sheet)) {
              g.write(t, n, job.sheet);
              changed = true;
            }
          }
        }
        tiles.edit(cy, cx, 0).flags |= TILE_FLAG_VISITED;
      });
}

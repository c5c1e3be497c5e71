// The Fill tool: a flood fill of the region of cells matching the start
// cell's tile (Ctrl: every matching cell of the level), with the selected
// block repeated across it, its top-left tile on the start cell (Alt: with
// empty tiles). The visible variant (right button) compares what each cell
// shows, its topmost visible non-empty tile, but still writes on `layer`.
#include "editor/input/modifiers.h"
#include "editor/leveleditor.h"
#include "editor/tools/region_walk.h"
#include "editor/tools/sheet_geometry.h"
#include "editor/tools/top_visible_layer.h"

namespace {

// The tile of `from` (number, sheet, sheet column and row) into `to`; its
// solid mark and flags are kept.
inline void paint(_Tile& to, const _Tile& from) {
  to.number = from.number;
  to.sheet = from.sheet;
  to.x = from.x;
  to.y = from.y;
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

  bool matches(int x, int y) const { return matches_cell(tiles.cell(y, x)); }
  // `cell`: the cell's records, layer 0 first.
  bool matches_cell(const _Tile* cell) const {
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

  // Contiguous. One pass clears the visited bit (layer-0 flags) of every cell
  // and judges which cells match; the walk then sets the bit on every cell it
  // reaches, where it stays afterwards.
  const int L = layers, W = width(), H = height();
  _Tile* records = &tiles.edit(0, 0, 0);  // all records, in storage order (the level has cells)
  OpenCells open;
  if (!open.reset(W, H)) return;
  for (int cy = 0; cy < H; ++cy) {
    uint8_t* row = open.row(cy);
    _Tile* cell = records + static_cast<size_t>(cy) * W * L;
    if (!visible) {
      const uint32_t target = tile_key(job.target_number, job.target_sheet);
      const int l = layer;
      for (int cx = 0; cx < W; ++cx, cell += L) {
        cell[0].flags &= static_cast<uint8_t>(~TILE_FLAG_VISITED);
        row[cx] = tile_key(cell[l]) == target;
      }
    } else {
      for (int cx = 0; cx < W; ++cx, cell += L) {
        cell[0].flags &= static_cast<uint8_t>(~TILE_FLAG_VISITED);
        row[cx] = job.matches_cell(cell);
      }
    }
  }

  // The pattern tile of every (column, row) offset within the block, judged once.
  std::vector<int> column_dx(W);
  for (int cx = 0; cx < W; ++cx) column_dx[cx] = positive_mod(cx - x, block.w);
  struct PatternTile {
    bool paintable;
    _Tile tile;
  };
  std::vector<PatternTile> pattern(static_cast<size_t>(block.w) * block.h);
  for (int dy = 0; dy < block.h; ++dy)
    for (int dx = 0; dx < block.w; ++dx) {
      PatternTile& p = pattern[static_cast<size_t>(dy) * block.w + dx];
      const int n = block.x + dx + g.per_row * (block.y + dy);
      p.paintable = job.clear || g.paintable(n, job.sheet);
      if (job.clear)
        clear_tile(p.tile);
      else if (p.paintable)
        g.write(p.tile, n, job.sheet);
    }

  bool wrote = false;
  auto visit = [&](int cx, int cy) {
    records[(static_cast<size_t>(cy) * W + cx) * L].flags |= TILE_FLAG_VISITED;
  };
  // Plain locals in the loop: its byte stores could otherwise alias them.
  const int* const dxs = column_dx.data();
  const int stride = L, write_layer = layer;
  auto take_run = [&, dxs, stride, write_layer](int cy, int left, int right) {
    const PatternTile* row_pattern =
        pattern.data() + static_cast<size_t>(positive_mod(cy - y, block.h)) * block.w;
    _Tile* cell = records + (static_cast<size_t>(cy) * W + left) * stride;
    bool any = false;
    if (block.w == 1) {  // one pattern tile for the whole run
      const PatternTile& p = row_pattern[0];
      for (int cx = left; cx <= right; ++cx, cell += stride) {
        cell[0].flags |= TILE_FLAG_VISITED;
        if (p.paintable) paint(cell[write_layer], p.tile);
      }
      any = p.paintable;
    } else {
      for (int cx = left; cx <= right; ++cx, cell += stride) {
        cell[0].flags |= TILE_FLAG_VISITED;
        const PatternTile& p = row_pattern[dxs[cx]];
        if (!p.paintable) continue;  // the cell keeps its tile
        paint(cell[write_layer], p.tile);
        any = true;
      }
    }
    if (any) wrote = true;
  };
  RegionStack stack;
  region_walk(open, x, y, stack, take_run, visit);
  if (wrote) changed = true;
}

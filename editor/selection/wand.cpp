// The Magic Wand: selects the cells holding the clicked cell's tile, the
// connected ones (Ctrl: all of them). The left button compares the current
// layer; the right button compares what each cell shows (its topmost visible
// non-empty tile).
#include "editor/input/modifiers.h"
#include "editor/leveleditor.h"
#include "editor/tools/region_walk.h"
#include "editor/tools/top_visible_layer.h"

namespace {

struct WandRule {
  const TileGrid& tiles;
  const std::vector<bool>& layer_visible;
  int layer;     // the compared layer of the left button
  bool visible;  // right button: compare the topmost visible tiles
  int target_number, target_sheet;

  // The compared record of a cell; nullptr when it has none.
  const _Tile* compared(int x, int y) const {
    const _Tile* cell = tiles.cell(y, x);
    if (!visible) return cell + layer;
    const int l = top_visible_layer(cell, tiles.layers(), layer_visible);
    if (l >= 0) return cell + l;
    return target_number < 0 ? cell : nullptr;  // shows nothing: its layer-0 record
  }
  bool matches(int x, int y) const {
    const _Tile* t = compared(x, y);
    return t && t->number == target_number && t->sheet == target_sheet;
  }
};

}  // namespace

void Iv_Leveleditor::wand_walk(int x, int y, SelectMode mode) {
  WandRule rule{tiles, layer_visible, current_layer, right_button, -1, -1};
  int reference = current_layer;
  if (rule.visible) {
    reference = top_visible_layer(tiles.cell(y, x), layers, layer_visible);
    if (reference < 0) reference = 0;  // shows nothing: its layer-0 record
  }
  const _Tile& clicked = tiles.at(y, x, reference);
  rule.target_sheet = clicked.sheet;
  rule.target_number = clicked.sheet < 0 ? -1 : clicked.number;

  const bool subtract = mode == SelectMode::Subtract;
  // Puts a cell into the gesture's aim state (selected, or not when subtracting).
  auto aim = [&](int cx, int cy) {
    if (subtract) {
      clear_selected_bit(cx, cy);
    } else {
      set_selected_bit(cx, cy);
      extend_marquee(cx, cy);
    }
  };

  if (ctrl_held()) {
    for (int cy = 0; cy < height(); ++cy)
      for (int cx = 0; cx < width(); ++cx)
        if (rule.matches(cx, cy)) aim(cx, cy);
  } else {
    if (mode == SelectMode::Add) extend_marquee(x, y);
    if (subtract) unmark({x, y});
    // A matching cell joins the walk while it is not yet in the aim state;
    // taking it puts it there. A start cell that already is (or does not
    // match) still lets the walk go on from its neighbours.
    OpenCells open;
    if (!open.reset(width(), height())) return;
    const int W = width(), L = layers;
    const _Tile* records = tiles.cell(0, 0);
    const uint8_t selected_bit = subtract ? TILE_FLAG_SELECTED : 0;
    for (int cy = 0; cy < height(); ++cy) {
      uint8_t* row = open.row(cy);
      const _Tile* cell = records + static_cast<size_t>(cy) * W * L;
      if (!rule.visible) {
        const int16_t tn = static_cast<int16_t>(rule.target_number);
        const int16_t ts = static_cast<int16_t>(rule.target_sheet);
        const int l = rule.layer;
        for (int cx = 0; cx < W; ++cx, cell += L)
          row[cx] = (cell[0].flags & TILE_FLAG_SELECTED) == selected_bit &&
                    cell[l].number == tn && cell[l].sheet == ts;
      } else {
        for (int cx = 0; cx < W; ++cx, cell += L)
          row[cx] = (cell[0].flags & TILE_FLAG_SELECTED) == selected_bit && rule.matches(cx, cy);
      }
    }
    // Every cell of a run changes state: the counters move by whole runs.
    int* const columns = column_selected.data();
    _Tile* const level = &tiles.edit(0, 0, 0);
    auto take_run = [&, columns, level, W, L](int cy, int left, int right) {
      _Tile* cell = level + (static_cast<size_t>(cy) * W + left) * L;
      const int n = right - left + 1;
      if (subtract) {
        for (int cx = left; cx <= right; ++cx, cell += L) {
          cell[0].flags &= static_cast<uint8_t>(~TILE_FLAG_SELECTED);
          --columns[cx];
        }
        row_selected[cy] -= n;
        selected_count -= n;
      } else {
        for (int cx = left; cx <= right; ++cx, cell += L) {
          cell[0].flags |= TILE_FLAG_SELECTED;
          ++columns[cx];
        }
        row_selected[cy] += n;
        selected_count += n;
        extend_marquee(left, cy);
        extend_marquee(right, cy);
      }
    };
    RegionStack stack;
    region_walk(open, x, y, stack, take_run, [&](int cx, int cy) {
      if (rule.matches(cx, cy)) aim(cx, cy);
    });
  }
  sync_selection_menu();
}

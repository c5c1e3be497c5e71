// The selection bookkeeping: one bit per cell (layer-0 flags) with three
// counters kept in the same step, the marquee rectangle, and the operations
// that set the whole selection at once (none, all, invert).
//
// Single-cell sel/unsel make the menu requests of a single change; the bulk
// operations change bits without requests and settle the menu once at the
// end (the shell merges requests per item, so only the last one counts).
#include <climits>

#include "editor/host.h"
#include "editor/leveleditor.h"
#include "editor/menu_ids.h"

void Iv_Leveleditor::sync_selection_menu() { update_selection_menu_items(width() * height()); }

bool Iv_Leveleditor::set_selected_bit(int x, int y) {
  _Tile& t = tiles.edit(y, x, 0);
  if (t.flags & TILE_FLAG_SELECTED) return false;
  t.flags |= TILE_FLAG_SELECTED;
  ++selected_count;
  ++column_selected[x];
  ++row_selected[y];
  return true;
}

bool Iv_Leveleditor::clear_selected_bit(int x, int y) {
  _Tile& t = tiles.edit(y, x, 0);
  if (!(t.flags & TILE_FLAG_SELECTED)) return false;
  t.flags &= ~TILE_FLAG_SELECTED;
  --selected_count;
  --column_selected[x];
  --row_selected[y];
  return true;
}

void Iv_Leveleditor::sel(int x, int y) {
  if (!tiles.contains(y, x)) return;
  set_selected_bit(x, y);
  set_selection_items(true);
  if (selected_count == width() * height()) disable_menu_item(EDIT_SELECT_ALL_ID);
}

void Iv_Leveleditor::unsel(int x, int y) {
  if (!tiles.contains(y, x)) return;
  clear_selected_bit(x, y);
  enable_menu_item(EDIT_SELECT_ALL_ID);
  if (selected_count == 0 && !floating) set_selection_items(false);
}

void Iv_Leveleditor::clear_selection_bits() {
  if (selected_count > 0) {
    for (int r = 0; r < height(); ++r) {
      if (row_selected[r] == 0) continue;
      for (int c = 0; c < width(); ++c) tiles.edit(r, c, 0).flags &= ~TILE_FLAG_SELECTED;
      row_selected[r] = 0;
    }
    std::fill(column_selected.begin(), column_selected.end(), 0);
    selected_count = 0;
  }
  sync_selection_menu();
}

// ---- The rectangle ----------------------------------------------------------

bool Iv_Leveleditor::marquee_is_empty_marker() const {
  return marquee_x1 == INT_MAX && marquee_y1 == INT_MAX && marquee_x2 == INT_MIN &&
         marquee_y2 == INT_MIN;
}

void Iv_Leveleditor::set_empty_marker() {
  marquee_x1 = marquee_y1 = INT_MAX;
  marquee_x2 = marquee_y2 = INT_MIN;
}

void Iv_Leveleditor::extend_marquee(int x, int y) {
  if (x < marquee_x1) marquee_x1 = x;
  if (x > marquee_x2) marquee_x2 = x;
  if (y < marquee_y1) marquee_y1 = y;
  if (y > marquee_y2) marquee_y2 = y;
}

void Iv_Leveleditor::marquee_to_selection_bounds() {
  set_empty_marker();
  if (selected_count == 0) return;
  for (int c = 0; c < width(); ++c)
    if (column_selected[c] > 0) {
      if (c < marquee_x1) marquee_x1 = c;
      marquee_x2 = c;
    }
  for (int r = 0; r < height(); ++r)
    if (row_selected[r] > 0) {
      if (r < marquee_y1) marquee_y1 = r;
      marquee_y2 = r;
    }
}

CellRect Iv_Leveleditor::clamped_marquee() const {
  CellRect r;
  if (marquee_is_empty_marker()) return r;  // holds no cell
  r.x1 = std::max(std::min(marquee_x1, marquee_x2), 0);
  r.x2 = std::min(std::max(marquee_x1, marquee_x2), width() - 1);
  r.y1 = std::max(std::min(marquee_y1, marquee_y2), 0);
  r.y2 = std::min(std::max(marquee_y1, marquee_y2), height() - 1);
  return r;
}

void Iv_Leveleditor::unmark(std::pair<int, int> cell) {
  // Bounding box of the selected cells other than `cell`: the counters give
  // it unless `cell` is the only selected cell of its row or column.
  const bool selected = tiles.contains(cell.second, cell.first) &&
                        tiles.at(cell.second, cell.first, 0).selected();
  if (selected) clear_selected_bit(cell.first, cell.second);
  marquee_to_selection_bounds();
  if (selected) set_selected_bit(cell.first, cell.second);
}

// ---- Whole-selection operations --------------------------------------------

void Iv_Leveleditor::selectNone() { clear_selection_bits(); }

void Iv_Leveleditor::selectAll() {
  if (tool != TOOL_MARQUEE && tool != TOOL_MAGIC_WAND) tool = TOOL_MARQUEE;
  if (floating)
    marquee_float_to_selection();
  else
    push_undo(true);
  marquee_x1 = 0;
  marquee_y1 = 0;
  marquee_x2 = width() - 1;
  marquee_y2 = height() - 1;
  remember_selection_scroll();
  for (int r = 0; r < height(); ++r)
    for (int c = 0; c < width(); ++c) set_selected_bit(c, r);
  marquee_active = true;
  sync_selection_menu();
}

void Iv_Leveleditor::invertSelection() {
  if (floating) {
    marquee_float_to_selection();
  } else if (!marquee_active) {
    selectAll();
    return;
  } else {
    push_undo(true);
  }
  for (int r = 0; r < height(); ++r)
    for (int c = 0; c < width(); ++c)
      if (!clear_selected_bit(c, r)) set_selected_bit(c, r);
  marquee_to_selection_bounds();
  sync_selection_menu();
}

void Iv_Leveleditor::remember_selection_scroll() {
  const LevelPaneView view = level_pane_view();
  selection_scroll_x = view.offset_x;
  selection_scroll_y = view.offset_y;
}

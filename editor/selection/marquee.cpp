// The press of the two selection tools (Marquee and Magic Wand) and the
// Marquee drag. The press decides, from the floating content, the shown
// selection and Shift / Alt, whether the gesture grabs the floating content
// or starts a new selection, adds to the shown one or subtracts from it.
#include "editor/input/modifiers.h"
#include "editor/leveleditor.h"

bool Iv_Leveleditor::floating_content_at(int x, int y) const {
  const int col = x - float_x, row = y - float_y;
  if (!clipboard.contains(row, col) || clipboard.layers() == 0) return false;
  return !(clipboard.at(row, col, 0).flags & TILE_FLAG_NO_RECORD);
}

void Iv_Leveleditor::selection_press(int x, int y) {
  if (!tiles.contains(y, x)) return;  // off the level: nothing, no stroke
  const bool shift = shift_held(), alt = alt_held();
  SelectMode mode;
  if (floating && !shift && !alt && floating_content_at(x, y)) {
    push_undo(true);  // grab: the following moves drag the floating content
    float_drag_x = x;
    float_drag_y = y;
    moving_float = true;
    mode = SelectMode::None;
  } else if (floating && !shift && !alt) {
    anchor_marquee(false);
    start_new_selection(x, y);
    mode = SelectMode::New;
  } else if (moving_float) {
    mode = SelectMode::None;
  } else if (floating) {
    marquee_float_to_selection();
    mode = shift ? SelectMode::Add : SelectMode::Subtract;  // Shift wins over Alt
  } else if (marquee_active && (shift || alt)) {
    push_undo(true);
    mode = shift ? SelectMode::Add : SelectMode::Subtract;
  } else {
    start_new_selection(x, y);
    mode = SelectMode::New;
  }

  if (mode != SelectMode::None) {
    if (tool == TOOL_MAGIC_WAND) {
      wand_walk(x, y, mode);
    } else {
      saved_selection.capture(tiles);
      if (mode == SelectMode::Subtract) {
        unsel(x, y);
        unmark({x, y});
      } else {
        sel(x, y);
        if (mode == SelectMode::Add) extend_marquee(x, y);
      }
      marquee_anchor_x = marquee_drag_x = x;
      marquee_anchor_y = marquee_drag_y = y;
    }
  }
  dragging = true;
  marquee_active = true;
}

void Iv_Leveleditor::start_new_selection(int x, int y) {
  push_undo(true);
  marquee_x1 = marquee_x2 = x;
  marquee_y1 = marquee_y2 = y;
  remember_selection_scroll();
  selectNone();
}

void Iv_Leveleditor::marquee_drag(int x, int y) {
  if (!tiles.contains(y, x)) return;
  if (x == marquee_drag_x && y == marquee_drag_y) return;
  const CellRect old = span(marquee_anchor_x, marquee_anchor_y, marquee_drag_x, marquee_drag_y);
  marquee_drag_x = x;
  marquee_drag_y = y;
  const bool subtract = alt_held();  // read at every move: Alt may change mid-stroke

  // Back to the selection from before the stroke on the old rectangle...
  for (int r = std::max(old.y1, 0); r <= std::min(old.y2, height() - 1); ++r)
    for (int c = std::max(old.x1, 0); c <= std::min(old.x2, width() - 1); ++c) {
      if (subtract) {
        if (saved_selection.selected(r, c)) set_selected_bit(c, r);
      } else if (!saved_selection.selected(r, c)) {
        clear_selected_bit(c, r);
      }
    }
  // ...then the new rectangle applied.
  const CellRect now = span(marquee_anchor_x, marquee_anchor_y, x, y);
  for (int r = std::max(now.y1, 0); r <= std::min(now.y2, height() - 1); ++r)
    for (int c = std::max(now.x1, 0); c <= std::min(now.x2, width() - 1); ++c) {
      if (subtract)
        clear_selected_bit(c, r);
      else
        set_selected_bit(c, r);
    }
  marquee_to_selection_bounds();
  sync_selection_menu();
}

// The editor's mouse handlers: a press starts a stroke (one undo snapshot)
// or a selection gesture, moves with the button held continue it, the
// release ends it. Positions arrive in content pixels of the level pane, or
// -1, -1 when the event happened elsewhere.
#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"
#include "editor/view/tileselector.h"

namespace {
constexpr int kLeftButton = 1, kRightButton = 2;

// Cell under a content point: x / tileSize / scale, truncating.
int cell_of(int pixel) {
  const int ts = General::tileSize > 0 ? General::tileSize : 1;
  const int s = General::scale > 0 ? General::scale : 1;
  return (pixel / ts) / s;
}
}  // namespace

void Iv_Leveleditor::mouseDown(int rx, int ry, int ax, int ay, int button) {
  (void)ax;
  (void)ay;
  right_button = button == kRightButton;
  if (!tile_sheets_loaded() || (button != kLeftButton && button != kRightButton)) return;
  if (rx < 0 || ry < 0) return;  // off the pane
  if (right_button && tool != TOOL_PENCIL && tool != TOOL_FILL && tool != TOOL_MAGIC_WAND) return;
  const int col = cell_of(rx), row = cell_of(ry);

  if (tool == TOOL_PENCIL && right_button) {
    pick_tile(col, row);
    return;
  }
  if (tool == TOOL_MARQUEE || tool == TOOL_MAGIC_WAND) {
    selection_press(col, row);
    return;
  }
  push_undo(true);  // also for a cell outside the level
  if (tool == TOOL_CLONE) start_clone_stroke();
  if (tool == TOOL_SOLIDS) last_solid_x = last_solid_y = -1;
  const TileBlock block = selected_block();
  if (tool == TOOL_PENCIL && (block.w > 1 || block.h > 1)) {
    block_pencil_x = col;
    block_pencil_y = row;
    do_big_pencil(col, row);
    return;
  }
  placeTile(col, row, right_button);
  dragging = true;
}

void Iv_Leveleditor::pick_tile(int col, int row) {
  if (!tiles.contains(row, col) || !tileSelector) return;
  for (int l = layers - 1; l >= 0; --l) {
    const _Tile& t = tiles.at(row, col, l);
    if (!layer_visible[l] || t.number < 0) continue;
    tileSelector->selectionX = t.x;
    tileSelector->selectionY = t.y;
    tileSelector->selectionW = 1;
    tileSelector->selectionH = 1;
    return;
  }
}

void Iv_Leveleditor::mouseMove(int rx, int ry, int ax, int ay) {
  (void)ax;
  (void)ay;
  if (rx < 0 || ry < 0) {
    cursor_x = cursor_y = -1;
    return;
  }
  // Follows the pointer past the level's last column or row too.
  cursor_x = cell_of(rx);
  cursor_y = cell_of(ry);
  if (!tiles.contains(cursor_y, cursor_x) || !dragging) return;
  const int col = cursor_x, row = cursor_y;

  if (tool == TOOL_MARQUEE || tool == TOOL_MAGIC_WAND) {
    if (moving_float) {
      float_x += col - float_drag_x;
      float_y += row - float_drag_y;
      float_drag_x = col;
      float_drag_y = row;
    } else if (tool == TOOL_MARQUEE) {
      marquee_drag(col, row);
    }
    return;
  }
  const TileBlock block = selected_block();
  if (tool == TOOL_PENCIL && (block.w > 1 || block.h > 1) &&
      (col != block_pencil_x || row != block_pencil_y)) {
    block_pencil_x = col;
    block_pencil_y = row;
    do_big_pencil(col, row);
  }
  if (tool == TOOL_CLONE) clone_follow_pointer();
  // Every move applies the tool again, also within one cell: harmless for
  // the pencil and fills; Solids and the Layer Mover guard against repeats.
  placeTile(col, row, right_button);
}

void Iv_Leveleditor::mouseUp(int rx, int ry, int ax, int ay, int button) {
  (void)rx;
  (void)ry;
  (void)ax;
  (void)ay;
  (void)button;
  if (dragging) empty_redoes();
  dragging = false;
  clone_origin_x = -1;
  moving_float = false;
}

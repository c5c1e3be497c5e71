// The Clone tool: paints the sheet's layout onto the level, shifted so that
// the tile selected at the press lands where the stroke began. The painting
// itself is the pencil's; this file moves the tile selector's selection.
#include "editor/leveleditor.h"
#include "editor/tools/sheet_geometry.h"
#include "editor/view/tileselector.h"

void Iv_Leveleditor::start_clone_stroke() {
  clone_origin_x = cursor_x;
  clone_origin_y = cursor_y;
  const TileBlock b = selected_block();
  clone_source_x = b.x;
  clone_source_y = b.y;
}

void Iv_Leveleditor::clone_follow_pointer() {
  const SheetGeometry g = SheetGeometry::current();
  if (g.per_row <= 0 || g.per_column <= 0) return;
  const int sx = cursor_x - clone_origin_x + clone_source_x;
  const int sy = cursor_y - clone_origin_y + clone_source_y;
  // Truncating remainders: a point left of or above the sheet gives a
  // negative tile column or row, which the pencil then refuses to place.
  const int tx = sx % g.per_row, ty = sy % g.per_column;
  if (tileSelector) {
    tileSelector->selectionX = tx;
    tileSelector->selectionY = ty;
    tileSelector->selectionW = 1;
    tileSelector->selectionH = 1;
  }
  current_tile = tx + g.per_row * ty;
}

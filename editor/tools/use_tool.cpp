// The one place a painting tool meets a cell: use_tool (the switch over the
// tool ids), placeTile (the current tool or the macro at the pointer's cell)
// and do_big_pencil (a block stamp). The tools' own logic lives beside this
// file, one file per tool; none of it draws.
#include "editor/leveleditor.h"
#include "editor/tools/sheet_geometry.h"
#include "editor/view/tileselector.h"

TileBlock Iv_Leveleditor::selected_block() const {
  return tileSelector ? tileSelector->selected_block() : TileBlock();
}

void Iv_Leveleditor::use_tool(int tool_id, int x, int y, int layer, int number, int sheet,
                              int block_x, int block_y, int block_w, int block_h) {
  if (!tiles.contains(y, x) || layer < 0 || layer >= layers) return;
  switch (tool_id) {
    case TOOL_PENCIL:
    case TOOL_CLONE:
      pencil_at(x, y, layer, number, sheet);
      break;
    case TOOL_CLEAR:
      clear_at(x, y, layer);
      break;
    case TOOL_SOLIDS:
      toggle_solid_at(x, y, layer);
      break;
    case TOOL_LAYER_MOVER:
      move_layer_tile_at(x, y);
      break;
    case TOOL_FILL:
    case TOOL_FILL_VISIBLE:
      fill(x, y, layer, tool_id == TOOL_FILL_VISIBLE, TileBlock{block_x, block_y, block_w, block_h});
      break;
    default:  // Macro (replayed by placeTile), Marquee, Magic Wand: nothing here
      break;
  }
}

void Iv_Leveleditor::placeTile(int x, int y, bool right) {
  if (!tiles.contains(y, x)) return;
  if (tool == TOOL_MACRO) {
    replay_macro(x, y);
    return;
  }
  const int t = (tool == TOOL_FILL && right) ? TOOL_FILL_VISIBLE : tool;
  const TileBlock b = selected_block();
  use_tool(t, x, y, current_layer, current_tile, current_sheet, b.x, b.y, b.w, b.h);
  if (recording) record_macro_step(x, y, t, current_tile, current_sheet, b);
}

void Iv_Leveleditor::do_big_pencil(int x, int y) {
  const TileBlock b = selected_block();
  const SheetGeometry g = SheetGeometry::current();
  for (int j = 0; j < b.h; ++j)
    for (int i = 0; i < b.w; ++i) {
      if (!tiles.contains(y + j, x + i)) continue;
      const int n = (b.x + i) + g.per_row * (b.y + j);
      use_tool(tool, x + i, y + j, current_layer, n, current_sheet, b.x, b.y, b.w, b.h);
      if (recording) record_macro_step(x + i, y + j, tool, n, current_sheet, b);
    }
  dragging = true;
}

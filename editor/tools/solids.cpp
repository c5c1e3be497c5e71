// The Solids tool: toggles a cell's solid mark.
#include "editor/leveleditor.h"
#include "editor/level_state.h"

void Iv_Leveleditor::toggle_solid_at(int x, int y, int layer) {
  // One stroke toggles a cell once on entering it; staying on it (or moving
  // within it) does nothing, re-entering after another cell toggles again.
  // The press sets the last cell to (-1, -1).
  if (last_solid_x != -1 && x == last_solid_x && y == last_solid_y) return;
  _Tile& t = tiles.edit(y, x, one_solids_layer ? 0 : layer);
  t.solid = !t.solid;
  last_solid_x = x;
  last_solid_y = y;
  changed = true;
}

// The Layer Mover: moves a cell's tile from mover_from_layer to mover_to_layer,
// once per cell until the tool or the current layer changes (moved_cells).
#include <algorithm>

#include "editor/leveleditor.h"

void Iv_Leveleditor::move_layer_tile_at(int x, int y) {
  if (mover_to_layer < 0 || mover_to_layer >= layers) return;  // no target chosen yet
  if (mover_from_layer < 0 || mover_from_layer >= layers) return;
  // Onto its own layer a tile stays where it is: nothing changes, so nothing
  // is recorded as moved (no arrow is drawn) and the level stays unchanged.
  if (mover_to_layer == mover_from_layer) return;
  const std::pair<int, int> cell(x, y);
  if (std::find(moved_cells.begin(), moved_cells.end(), cell) != moved_cells.end()) return;
  _Tile& source = tiles.edit(y, x, mover_from_layer);
  if (source.number == -1 || source.sheet == -1) return;  // nothing to move; not recorded
  moved_cells.push_back(cell);
  _Tile moved = source;
  source.number = -1;  // the source keeps its sheet column and row bytes
  source.sheet = -1;
  _Tile& target = tiles.edit(y, x, mover_to_layer);  // keeps its own solid and flags
  target.number = moved.number;
  target.sheet = moved.sheet;
  target.x = moved.x;
  target.y = moved.y;
  changed = true;
}

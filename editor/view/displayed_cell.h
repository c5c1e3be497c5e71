// The record the view shows for one layer of one level cell: the level's own,
// or the floating content's where it covers the cell.
#pragma once

#include "editor/leveleditor.h"

// What is drawn for a cell layer: the tile (number, sheet) and the solid flag.
struct DisplayedCell {
  int number = -1;  // negative = no tile
  int sheet = -1;   // negative = no tile
  bool solid = false;
};

// Floating content covers (row, col, layer) when it is on `layer` (the current
// layer, or every layer for an all-layers clipboard) and its rectangle holds
// the cell. A clipboard cell without records leaves the level showing; a
// record with a negative number shows the level's tile with the record's solid
// flag. Callers stay inside the level.
inline DisplayedCell displayed_cell(const Iv_Leveleditor& e, int row, int col, int layer) {
  const _Tile& own = e.tiles.at(row, col, layer);
  DisplayedCell d{own.number, own.sheet, own.solid};
  if (!e.floating || !(layer == e.current_layer || e.clipboard_all_layers)) return d;
  const TileGrid& k = e.clipboard;
  const int r = row - e.float_y, c = col - e.float_x;
  if (!k.contains(r, c)) return d;
  const int element = e.clipboard_all_layers ? layer : 0;
  if (element >= k.layers()) return d;
  const _Tile& f = k.at(r, c, element);
  if (f.flags & TILE_FLAG_NO_RECORD) return d;
  d.solid = f.solid;
  if (f.number >= 0) {
    d.number = f.number;
    d.sheet = f.sheet;
  }
  return d;
}

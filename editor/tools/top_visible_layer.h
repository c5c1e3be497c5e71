// What a cell shows: its highest visible layer whose record holds a tile.
// The visible Fill and the right-button Magic Wand compare cells by it.
#pragma once

#include <vector>

#include "editor/model/tile.h"

// `cell`: the cell's `layers` records, layer 0 first; `visible`: one flag per
// layer. -1 when no visible layer of the cell holds a tile.
inline int top_visible_layer(const _Tile* cell, int layers, const std::vector<bool>& visible) {
  for (int l = layers - 1; l >= 0; --l)
    if (visible[l] && cell[l].has_tile()) return l;
  return -1;
}

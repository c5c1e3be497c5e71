// Writing floating content into a level: the one rule shared by the editor's
// anchoring and by the recovery copy, which anchors a captured level on its
// worker thread so that the copy holds what a Save would store.
#pragma once

#include "editor/model/tile_grid.h"

// Writes `content` (clipboard layout: cells nested like the level, a cell
// whose first record carries TILE_FLAG_NO_RECORD holds nothing) into `level`
// with its top-left cell at column `x`, row `y`. One-layer content goes to
// `current_layer`; all-layers content layer by layer as far as the level has
// layers. A record's tile is written only when it has one; its solid mark
// always comes along (to layer 0 when `one_solids_layer`). Cells outside the
// level are skipped. True when at least one cell was written.
bool anchor_floating_content(TileGrid& level, const TileGrid& content, int x, int y,
                             int current_layer, bool all_layers, bool one_solids_layer);

#include "editor/selection/floating_anchor.h"

#include <algorithm>

bool anchor_floating_content(TileGrid& level, const TileGrid& content, int x, int y,
                             int current_layer, bool all_layers, bool one_solids_layer) {
  const int k = content.layers();
  if (k == 0) return false;
  bool written = false;
  for (int i = 0; i < content.height(); ++i)
    for (int j = 0; j < content.width(); ++j) {
      const _Tile* records = content.cell(i, j);
      if (records[0].flags & TILE_FLAG_NO_RECORD) continue;
      const int col = x + j, row = y + i;
      if (!level.contains(row, col)) continue;
      // One-layer content goes to the current layer (now, not where it was
      // copied from); all-layers content layer by layer, as far as the level
      // has layers.
      const int count = all_layers ? std::min(k, level.layers()) : 1;
      for (int l = 0; l < count; ++l) {
        const _Tile& from = records[l];
        const int layer = all_layers ? l : current_layer;
        _Tile& to = level.edit(row, col, layer);
        if (from.number >= 0) {
          to.number = from.number;
          to.sheet = from.sheet;
          to.x = from.x;
          to.y = from.y;
        }
        // The solid mark comes along even with an empty record.
        level.edit(row, col, one_solids_layer ? 0 : layer).solid = from.solid;
      }
      written = true;
    }
  return written;
}

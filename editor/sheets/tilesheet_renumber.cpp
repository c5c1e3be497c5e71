/*
 * Recomputes each placed tile's number from its stored sheet column and row, over every cell and
 * layer of a TileGrid; renumber_level_tiles does this for the editor's level.
 */
#include "editor/sheets/tilesheet_renumber.h"

#include <cstdint>

#include "editor/level_state.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/model/tile_grid.h"

void renumber_placed_tiles(TileGrid& tiles, int per_row) {
  for (int row = 0; row < tiles.height(); row++) {
    for (int col = 0; col < tiles.width(); col++) {
      for (int layer = 0; layer < tiles.layers(); layer++) {
        const _Tile& tile = tiles.at(row, col, layer);
        const bool unknown = tile.number == TILE_NUMBER_UNKNOWN && tile.sheet >= 0;
        if (tile.number < 0 && !unknown) continue;
        // With per_row 16, x 3 and y 2 the number is 35; a result above INT16_MAX is skipped.
        const long number = static_cast<long>(per_row) * tile.y + tile.x;
        if (number > INT16_MAX) continue;
        tiles.edit(row, col, layer).number = static_cast<int16_t>(number);
      }
    }
  }
}

void renumber_level_tiles(int per_row) {
  if (levelEditor) renumber_placed_tiles(levelEditor->tiles, per_row);
}

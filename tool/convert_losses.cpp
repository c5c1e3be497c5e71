/*
 * Works out what writing a level in a given type would drop, and words each kind of loss as one
 * line. It covers sheet numbers when the type keeps no sheets, tiles on layers past those stored,
 * and solid marks above layer 0 when solids are not kept per layer. Groups are lost in any type
 * but the default. The counts come from at most two flat passes over the grid's records, which lie
 * cell after cell with each cell's layers consecutive.
 */
#include "tool/convert_losses.h"

#include <algorithm>
#include <cstddef>

#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"

namespace {

// "1 tile", "0 tiles", "12 tiles": only exactly one takes the singular.
std::string count_of(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::vector<std::string> conversion_losses(const Iv_Leveleditor& level, LEVEL_TYPE type,
                                           int type3_layers) {
  const TileGrid& grid = level.tiles;
  const int L = grid.layers();
  const bool keeps_sheets = type == LEVEL_TYPE_DEFAULT || type == LEVEL_TYPE_NAMED_AREA;
  const bool per_layer_solids = type == LEVEL_TYPE_NAMED_AREA;
  // Only the area type stores a set number of layers; e.g. type3_layers 2 on a 4-layer level
  // leaves layers 2 and 3 unstored.
  const int stored_layers = type == LEVEL_TYPE_AREA ? type3_layers : L;

  // Only what `type` loses is counted, cell by cell and layer by layer (no
  // division per record: a large level has tens of millions of them).
  const int first_unstored = std::min(stored_layers, L);
  const size_t cells = static_cast<size_t>(grid.width()) * static_cast<size_t>(grid.height());
  const _Tile* const first_cell = grid.records().data();
  size_t other_sheets = 0;      // tiles on a sheet other than 0, on stored layers
  size_t upper_solids = 0;      // solid marks on layers above 0
  size_t unstored_tiles = 0;    // tiles on layers the layout does not store
  // Skipped for default and named area, which keep sheets and store all L layers.
  if (!keeps_sheets || first_unstored < L) {
    const _Tile* cell = first_cell;
    for (size_t c = 0; c < cells; ++c, cell += L) {
      for (int l = 0; l < L; ++l) {
        const _Tile& t = cell[l];
        const bool tile = t.sheet >= 0 && (t.number >= 0 || t.number == TILE_NUMBER_UNKNOWN);
        if (l >= first_unstored) unstored_tiles += tile;
        else other_sheets += tile && t.sheet != 0;
      }
    }
  }
  // Layer 0 solids survive every type, so only layers from 1 up are counted.
  if (!per_layer_solids) {
    const _Tile* cell = first_cell;
    for (size_t c = 0; c < cells; ++c, cell += L)
      for (int l = 1; l < L; ++l) upper_solids += cell[l].solid;
  }

  std::vector<std::string> losses;
  if (!keeps_sheets && other_sheets > 0)
    losses.push_back("sheet numbers of " + count_of(other_sheets, "tile", "tiles") +
                     " (read back as sheet 0)");
  if (unstored_tiles > 0)
    losses.push_back(count_of(unstored_tiles, "tile", "tiles") + " on layers " +
                     std::to_string(stored_layers) + " and above (the type stores " +
                     std::to_string(stored_layers) + " layers)");
  if (!per_layer_solids && upper_solids > 0)
    losses.push_back(count_of(upper_solids, "solid mark", "solid marks") +
                     (type == LEVEL_TYPE_AREA ? " on layers above 0"
                                              : " on layers above 0 (merged into layer 0)"));
  // Only the default type keeps groups.
  if (type != LEVEL_TYPE_DEFAULT && !level.groups.empty())
    losses.push_back(count_of(level.groups.size(), "group", "groups"));
  return losses;
}

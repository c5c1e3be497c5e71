// Where every tile of an imported map goes: one sheet per tileset, all sheets
// of one size, each tileset's tiles at their own column and row, and below
// them the flipped or rotated variants that the map's cells use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/tile_grid.h"
#include "tool/tmx/tmx_model.h"

// Most tiles a sheet may hold: a level records tile numbers in 16 bits.
constexpr int64_t TMX_MAX_SHEET_TILES = 32768;

// Tile columns and rows of a tileset's image (margin and spacing taken off).
struct TilesetGrid {
  int columns = 0, rows = 0;
  int count() const { return columns * rows; }
};

// Columns and rows of whole tiles in an image of width x height pixels.
TilesetGrid tileset_grid(int width, int height, int tile_size, int margin, int spacing);

// A tile of a new sheet made from tile `source` of the tileset, turned by `flips`
// (TMX_FLIP_* bits, at least one of them).
struct TileVariant {
  int source = 0;
  uint32_t flips = 0;
};

struct SheetPlan {
  int columns = 1, rows = 1;                        // every sheet, in tiles
  std::vector<std::vector<TileVariant>> variants;   // per tileset, in placement order
  std::vector<int> first_variant_row;               // per tileset: row of its first variant
  TileGrid grid;                                    // cells: layers of the map, bottom first
};

// Places the tiles and fills `plan.grid` (at least `min_layers` layers; the
// extra ones stay empty) with sheet = tileset index and number = row *
// plan.columns + column. An animated tile becomes its first frame; flips
// become variants. False with a reason when a gid lies beyond every tileset
// or a first frame beyond its tileset, or the sheets would hold more than
// TMX_MAX_SHEET_TILES tiles.
bool plan_sheets(const TmxMap& map, const std::vector<TilesetGrid>& grids, int min_layers,
                 SheetPlan& plan, std::string& error);

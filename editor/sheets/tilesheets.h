// The process-wide list of tile sheets and its companion table of empty tiles.
//
// A tile sheet is an image cut into square tiles of General::tileSize pixels.
// Sheet number i is tileSheets[i]; every sheet is measured with the geometry
// of sheet 0 (perRow = width / tileSize, perColumn = height / tileSize,
// integer divisions; a partial tile at the right or bottom edge is never
// addressed). Tile (x, y) of a sheet has the number y * perRow + x.
#pragma once

#include <allegro5/allegro.h>

#include <string>
#include <vector>

// Loaded sheets in sheet-number order. The list owns its bitmaps: a load
// destroys every bitmap it held before. Empty until the first load.
extern std::vector<ALLEGRO_BITMAP*> tileSheets;

// blank[tile row][tile column][sheet] is true when every pixel of that tile
// of that sheet has alpha 0. Rows and columns follow sheet 0's geometry, one
// entry per loaded sheet. Rebuilt by every load that yields at least one
// sheet; a load that yields none leaves the previous table in place.
extern std::vector<std::vector<std::vector<bool>>> blank;

// Counts the loads: a drawing cache made from the sheets of an older
// generation is stale (a reload can reuse a bitmap's address).
extern unsigned tile_sheets_generation;

// (Re)loads the sheets of `dir`: "tilesN.tga" files if there are any, else
// "tilesN.png", in ascending order of N, stopping silently at the first file
// that fails to load. Refills the sheet combo box, renumbers the placed tiles
// of the level (when the editor exists) and rebuilds `blank`.
void loadTileSheets(const char* dir);

// Tiles per row of sheet 0 at the current tile size; 0 when no sheet is
// loaded or General::tileSize is 0 or less.
int tiles_per_row();

// True when at least one sheet is loaded.
bool tile_sheets_loaded();

// The file each sheet of the last load came from: tileSheets[i] was read
// from tile_sheet_files()[i]. Empty before the first load.
const std::vector<std::string>& tile_sheet_files();

// Tile palette content size in display pixels, from sheet 0 and capped at
// 256 tile columns and rows. Leaves *w and *h untouched when no sheet is
// loaded.
void get_ss(int* w, int* h);

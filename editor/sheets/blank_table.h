// The table of empty tiles that the painting tools consult before placing one.
#pragma once

#include <allegro5/allegro.h>

#include <vector>

// [tile row][tile column][sheet]: true when every pixel of that tile has alpha 0.
using BlankTable = std::vector<std::vector<std::vector<bool>>>;

// Scans `sheets` with sheet 0's geometry: perColumn rows and perRow columns of
// `tile_size`-pixel tiles (0 of each when there is no sheet or tile_size <= 0),
// one entry per sheet. Pixels that lie outside a sheet smaller than sheet 0
// count as transparent, so such a sheet is never read outside its bounds.
// A sheet that cannot be locked for reading has every entry false (the tools
// may then place its tiles; nothing is hidden by a failed read).
// Every sheet is locked once, read-only, for the whole scan and unlocked
// before returning; the scan of a tile stops at its first non-transparent pixel.
BlankTable build_blank_table(const std::vector<ALLEGRO_BITMAP*>& sheets, int tile_size);

// Keeping placed tiles on their sheet position when the sheet geometry changes.
#pragma once

class TileGrid;

// Every record of `tiles` whose number is 0 or more gets the number
// per_row * y + x from its stored sheet column x and row y; so does a record
// read from a map file while no sheet was loaded (number TILE_NUMBER_UNKNOWN
// with a sheet), which then shows its tile. A number that would not fit the
// record's 16-bit field is left as it was, so the tile is neither lost nor
// turned into another one by wrap-around.
void renumber_placed_tiles(TileGrid& tiles, int per_row);

// The same for the level of `levelEditor`; does nothing while the editor
// does not exist (start-up, ivrel-tool without a level).
void renumber_level_tiles(int per_row);

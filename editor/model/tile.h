// One layer of one cell of a level: the record every grid of the editor holds.
#pragma once

#include <cstdint>

// Bits of _Tile::flags. Only the layer-0 record of a level cell carries them.
constexpr uint8_t TILE_FLAG_VISITED = 1 << 0;   // reached by the last contiguous fill walk
constexpr uint8_t TILE_FLAG_SELECTED = 1 << 1;  // the cell is selected
// Clipboard only: the clipboard cell holds no record (its level cell was not
// selected when copied). Every record of such a cell carries the bit, so it
// survives layers being inserted or removed. Never set in the level itself.
constexpr uint8_t TILE_FLAG_NO_RECORD = 1 << 7;

// Plain value; the default-constructed record is the blank record.
struct _Tile {
  int16_t number = -1;  // tile index in its sheet, row by row; negative = no tile
  int16_t sheet = -1;   // tile sheet index; negative = no tile
  bool solid = false;   // solidity mark (layer 0 only counts when one_solids_layer)
  uint8_t x = 255;      // column of the tile in its sheet; 255 = none
  uint8_t y = 255;      // row of the tile in its sheet; 255 = none
  uint8_t flags = 0;    // TILE_FLAG_* bits

  // A record shows a tile only when both number and sheet are non-negative.
  bool has_tile() const { return number >= 0 && sheet >= 0; }
  bool selected() const { return (flags & TILE_FLAG_SELECTED) != 0; }

  bool operator==(const _Tile& o) const {
    return number == o.number && sheet == o.sheet && solid == o.solid && x == o.x && y == o.y &&
           flags == o.flags;
  }
  bool operator!=(const _Tile& o) const { return !(*this == o); }
};

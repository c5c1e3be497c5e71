// The tile grid of the loaded sheets as the painting tools see it: every
// sheet is cut with sheet 0's geometry, and a tile number n names the tile at
// column n % per_row, row n / per_row (truncating).
#pragma once

#include <cstdint>

#include "editor/model/tile.h"

struct SheetGeometry {
  int per_row = 0;     // tiles per sheet row; 0 when no sheet is loaded
  int per_column = 0;  // tile rows per sheet

  // Sheet 0's geometry at the current tile size (0 x 0 without a sheet).
  static SheetGeometry current();

  // n names a tile inside the sheet: 0 <= n % per_row < per_row and
  // 0 <= n / per_row < per_column. Nothing is valid without a sheet.
  bool valid(int n) const {
    if (per_row <= 0 || per_column <= 0) return false;
    const int tx = n % per_row, ty = n / per_row;
    return tx >= 0 && tx < per_row && ty >= 0 && ty < per_column;
  }
  // True when tile n of `sheet` may be painted: valid, of a loaded sheet, and
  // not fully transparent (the `blank` table).
  bool paintable(int n, int sheet) const;
  // Writes tile n of `sheet` into `t` (number, sheet, its sheet column and
  // row); solid and flags are kept. The caller has checked paintable(n, sheet).
  void write(_Tile& t, int n, int sheet) const {
    t.number = static_cast<int16_t>(n);
    t.sheet = static_cast<int16_t>(sheet);
    t.x = static_cast<uint8_t>(n % per_row);
    t.y = static_cast<uint8_t>(n / per_row);
  }
};

// Empties a record: number and sheet -1, sheet column and row 255; solid and
// flags kept.
inline void clear_tile(_Tile& t) {
  t.number = -1;
  t.sheet = -1;
  t.x = 255;
  t.y = 255;
}

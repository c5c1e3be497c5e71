#include "editor/tools/sheet_geometry.h"

#include "editor/general.h"
#include "editor/sheets/tilesheets.h"

SheetGeometry SheetGeometry::current() {
  SheetGeometry g;
  if (tileSheets.empty() || General::tileSize <= 0) return g;
  g.per_row = al_get_bitmap_width(tileSheets[0]) / General::tileSize;
  g.per_column = al_get_bitmap_height(tileSheets[0]) / General::tileSize;
  return g;
}

bool SheetGeometry::paintable(int n, int sheet) const {
  if (!valid(n) || sheet < 0 || sheet >= static_cast<int>(tileSheets.size())) return false;
  const size_t tx = static_cast<size_t>(n % per_row), ty = static_cast<size_t>(n / per_row);
  // The table follows the same geometry; an entry it lacks counts as opaque,
  // as when a sheet could not be read.
  if (ty >= blank.size() || tx >= blank[ty].size() ||
      static_cast<size_t>(sheet) >= blank[ty][tx].size())
    return true;
  return !blank[ty][tx][sheet];
}

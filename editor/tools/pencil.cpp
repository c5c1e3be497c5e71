// Pencil (and the clone, which paints through it) and Clear.
#include "editor/input/modifiers.h"
#include "editor/leveleditor.h"
#include "editor/tools/sheet_geometry.h"

void Iv_Leveleditor::pencil_at(int x, int y, int layer, int number, int sheet) {
  const SheetGeometry g = SheetGeometry::current();
  // An invalid number (-1 included) or a fully transparent tile writes nothing.
  if (!g.paintable(number, sheet)) return;
  g.write(tiles.edit(y, x, layer), number, sheet);
  changed = true;
}

void Iv_Leveleditor::clear_at(int x, int y, int layer) {
  // Shift empties every layer of the cell.
  if (shift_held()) {
    for (int l = 0; l < layers; ++l) clear_tile(tiles.edit(y, x, l));
  } else {
    clear_tile(tiles.edit(y, x, layer));
  }
  changed = true;
}

#include "tool/level_summary.h"

#include <set>
#include <tuple>

#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"

namespace {

const char* level_type_name(LEVEL_TYPE type) {
  switch (type) {
    case LEVEL_TYPE_DEFAULT: return "default";
    case LEVEL_TYPE_MAP: return "map";
    case LEVEL_TYPE_AREA: return "area";
    case LEVEL_TYPE_NAMED_AREA: return "named area";
    default: return "unknown";
  }
}

// A record that holds a tile, including one whose number was unknown when it
// was read (no sheet loaded) and which is kept by its sheet position.
bool holds_tile(const _Tile& t) {
  return t.has_tile() || (t.number == TILE_NUMBER_UNKNOWN && t.sheet >= 0);
}

}  // namespace

void write_level_summary(const Iv_Leveleditor& level, std::ostream& out) {
  const TileGrid& grid = level.tiles;
  size_t used = 0;
  std::set<std::tuple<int, int, int, int>> distinct;  // sheet, number, x, y
  for (const _Tile& t : grid.records()) {
    if (!holds_tile(t)) continue;
    ++used;
    distinct.emplace(t.sheet, t.number, t.x, t.y);
  }
  out << "type: " << level.level_type << " (" << level_type_name(level.level_type) << ")\n"
      << "size: " << grid.width() << " x " << grid.height() << " cells\n"
      << "layers: " << grid.layers() << "\n"
      << "groups: " << level.groups.size() << "\n"
      << "tiles used: " << used << " cell layers, " << distinct.size() << " distinct tiles\n";
  if (!tile_sheets_loaded())
    out << "note: no tile sheet loaded; tile numbers of types 1 and 2 are unknown\n";
}

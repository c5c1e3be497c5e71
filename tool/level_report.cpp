/*
 * Builds the level as an ordered JSON value in memory, and writes the summary for people by
 * gathering every tile-holding record into a set. level_json produces the same keys and cell
 * layout that the streaming dump writes. It makes one JSON value per record, so its memory grows
 * with width times height times layers. The summary's set grows only with the number of distinct
 * tiles.
 */
#include "tool/level_report.h"

#include <set>
#include <tuple>

#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/sheets/tilesheets.h"

namespace {

// Any value outside the four known types reads "unknown".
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

nlohmann::ordered_json level_json(const Iv_Leveleditor& level) {
  using nlohmann::ordered_json;
  const TileGrid& grid = level.tiles;
  ordered_json cells = ordered_json::array();
  for (int r = 0; r < grid.height(); ++r) {
    ordered_json row = ordered_json::array();
    for (int c = 0; c < grid.width(); ++c) {
      ordered_json cell = ordered_json::array();
      for (int l = 0; l < grid.layers(); ++l) {
        const _Tile& t = grid.at(r, c, l);
        // Each layer becomes [number, sheet, solid as 0 or 1, x, y], the record shape the dump
        // uses.
        cell.push_back({t.number, t.sheet, t.solid ? 1 : 0, t.x, t.y});
      }
      row.push_back(std::move(cell));
    }
    cells.push_back(std::move(row));
  }
  ordered_json groups = ordered_json::array();
  for (const Group& g : level.groups)
    groups.push_back({{"flags", g.flags}, {"x", g.x}, {"y", g.y}, {"w", g.w}, {"h", g.h}});

  // ordered_json keeps insertion order, so the keys come out in this order, the same as the
  // dump's.
  ordered_json out;
  out["type"] = level.level_type;
  out["width"] = grid.width();
  out["height"] = grid.height();
  out["layers"] = grid.layers();
  out["tile_size"] = General::tileSize;
  out["tiles_per_row"] = tiles_per_row();
  out["cells"] = std::move(cells);
  out["groups"] = std::move(groups);
  return out;
}

void write_level_summary(const Iv_Leveleditor& level, std::ostream& out) {
  const TileGrid& grid = level.tiles;
  size_t used = 0;
  // Records with the same sheet, number and position count as one distinct tile, whatever their
  // solid marks.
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
  // Without sheets, records whose number was read as unknown are told apart only by sheet and
  // position.
  if (!tile_sheets_loaded())
    out << "note: no tile sheet loaded; tile numbers of types 1 and 2 are unknown\n";
}

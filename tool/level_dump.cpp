#include "tool/level_dump.h"

#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/sheets/tilesheets.h"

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
        cell.push_back({t.number, t.sheet, t.solid ? 1 : 0, t.x, t.y});
      }
      row.push_back(std::move(cell));
    }
    cells.push_back(std::move(row));
  }
  ordered_json groups = ordered_json::array();
  for (const Group& g : level.groups)
    groups.push_back({{"flags", g.flags}, {"x", g.x}, {"y", g.y}, {"w", g.w}, {"h", g.h}});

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

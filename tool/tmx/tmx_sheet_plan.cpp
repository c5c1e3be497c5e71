#include "tool/tmx/tmx_sheet_plan.h"

#include <algorithm>
#include <map>

TilesetGrid tileset_grid(int width, int height, int tile_size, int margin, int spacing) {
  TilesetGrid g;
  if (tile_size <= 0) return g;
  auto fit = [&](int side) {
    const int usable = side - 2 * margin + spacing;
    return usable > 0 ? usable / (tile_size + spacing) : 0;
  };
  g.columns = fit(width);
  g.rows = fit(height);
  if (g.columns == 0 || g.rows == 0) g.columns = g.rows = 0;
  return g;
}

namespace {

// Marks a planned record whose number is, for now, its variant's index.
// Never left set: the level's records use the other flag bits.
constexpr uint8_t kVariantPending = 1 << 6;

// The tileset a gid (flags cleared) belongs to: the last one whose firstgid is
// not above it; -1 when it lies before every tileset. `firstgids` ascends.
int tileset_of(const std::vector<uint32_t>& firstgids, uint32_t gid) {
  return static_cast<int>(std::upper_bound(firstgids.begin(), firstgids.end(), gid) -
                          firstgids.begin()) - 1;
}

}  // namespace

bool plan_sheets(const TmxMap& map, const std::vector<TilesetGrid>& grids, int min_layers,
                 SheetPlan& plan, std::string& error) {
  const size_t sets = map.tilesets.size();
  plan = SheetPlan();
  plan.variants.assign(sets, {});
  plan.first_variant_row.assign(sets, 0);
  plan.columns = 1;
  for (const TilesetGrid& g : grids) plan.columns = std::max(plan.columns, g.columns);

  int64_t tile_rows = 1;
  for (const TilesetGrid& g : grids) tile_rows = std::max<int64_t>(tile_rows, g.rows);
  if (tile_rows * plan.columns > TMX_MAX_SHEET_TILES) {
    error = "the tilesets hold more than " + std::to_string(TMX_MAX_SHEET_TILES) +
            " tiles per sheet";
    return false;
  }

  const int layers = std::max(static_cast<int>(map.layers.size()), min_layers);
  plan.grid.resize_blank(map.width, map.height, layers);

  // A flipped cell first holds its variant's index in its tileset's list,
  // marked; variants are placed once every cell is known, so each gets the
  // next free slot of its sheet, and the marked cells are numbered then.
  std::vector<std::map<std::pair<int, uint32_t>, int>> variant_index(sets);

  std::vector<uint32_t> firstgids;  // a binary search per cell: maps may have thousands of tilesets
  for (const TmxTileset& ts : map.tilesets) firstgids.push_back(ts.firstgid);
  for (size_t l = 0; l < map.layers.size(); ++l) {
    const TmxTileLayer& layer = map.layers[l];
    for (int r = 0; r < map.height; ++r) {
      for (int c = 0; c < map.width; ++c) {
        const uint32_t raw = layer.gids[static_cast<size_t>(r) * map.width + c];
        const uint32_t gid = raw & ~TMX_FLAG_BITS;
        if (gid == 0) continue;
        const int s = tileset_of(firstgids, gid);
        const int local = s < 0 ? -1 : static_cast<int>(gid - map.tilesets[s].firstgid);
        if (s < 0 || local >= grids[s].count()) {
          error = "layer '" + layer.name + "', column " + std::to_string(c) + ", row " +
                  std::to_string(r) + ": gid " + std::to_string(gid) + " is beyond every tileset";
          return false;
        }
        int tile = local;
        const auto frame = map.tilesets[s].first_frame.find(local);
        if (frame != map.tilesets[s].first_frame.end()) {
          tile = frame->second;
          if (tile >= grids[s].count()) {
            error = "tileset '" + map.tilesets[s].name + "': the first frame of tile " +
                    std::to_string(local) + " is beyond the tileset";
            return false;
          }
        }
        const uint32_t flips = raw & TMX_FLIP_BITS;
        _Tile& t = plan.grid.edit(r, c, static_cast<int>(l));
        t.sheet = static_cast<int16_t>(s);
        if (flips == 0) {
          const int col = tile % grids[s].columns, row = tile / grids[s].columns;
          t.number = static_cast<int16_t>(row * plan.columns + col);  // checked against the type later
          continue;
        }
        auto [it, added] = variant_index[s].emplace(std::make_pair(tile, flips),
                                                    static_cast<int>(plan.variants[s].size()));
        if (added) plan.variants[s].push_back({tile, flips});
        t.number = static_cast<int16_t>(it->second);  // beyond int16: the cap below refuses the plan
        t.flags |= kVariantPending;
      }
    }
  }

  plan.rows = 1;
  for (size_t s = 0; s < sets; ++s) {
    plan.first_variant_row[s] = grids[s].rows;
    const int extra = static_cast<int>((plan.variants[s].size() + plan.columns - 1) / plan.columns);
    plan.rows = std::max(plan.rows, grids[s].rows + extra);
  }
  if (static_cast<int64_t>(plan.rows) * plan.columns > TMX_MAX_SHEET_TILES) {
    error = "the tilesets with their flipped and rotated variants hold more than " +
            std::to_string(TMX_MAX_SHEET_TILES) + " tiles per sheet";
    return false;
  }
  // Variants numbered, and sheet positions as a loaded level holds them.
  for (int r = 0; r < plan.grid.height(); ++r)
    for (int c = 0; c < plan.grid.width(); ++c)
      for (int l = 0; l < plan.grid.layers(); ++l) {
        _Tile& t = plan.grid.edit(r, c, l);
        if (t.flags & kVariantPending) {
          t.flags &= static_cast<uint8_t>(~kVariantPending);
          t.number = static_cast<int16_t>(plan.first_variant_row[t.sheet] * plan.columns + t.number);
        }
        if (!t.has_tile()) continue;
        t.x = static_cast<uint8_t>(t.number % plan.columns);
        t.y = static_cast<uint8_t>(t.number / plan.columns);
      }
  return true;
}

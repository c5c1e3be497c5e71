// ivrel-tool export: the level as an orthogonal, finite TMX map whose
// tilesets are the loaded tile sheets, referenced where they lie.
#include <algorithm>
#include <cstdio>
#include <string>

#include "editor/general.h"
#include "editor/leveleditor.h"
#include "editor/mapfile/mapfile.h"
#include "editor/mapfile/safe_file_write.h"
#include "editor/sheets/tilesheets.h"
#include "tool/tmx/tmx_commands.h"
#include "tool/tmx/tmx_files.h"
#include "tool/tmx/tmx_images.h"
#include "tool/tmx/tmx_level_objects.h"
#include "tool/tmx/tmx_limits.h"
#include "tool/tmx/tmx_writer.h"
#include "tool/tool_options.h"

namespace {

// The one line of a refusal on standard error; always false.
bool fail(const std::string& out_path, const std::string& why) {
  // Every export refusal passes through here, so it is reported as this one line with the output
  // path.
  std::fprintf(stderr, "ivrel-tool: cannot export to %s: %s\n", out_path.c_str(), why.c_str());
  return false;
}

// Fills `map` from the level and the loaded sheets; false after printing the refusal, and then
// `map` may be partly filled.
bool build_map(const Iv_Leveleditor& level, const ToolOptions& options, TmxMap& map) {
  const int tile_size = General::tileSize;
  const TileGrid& grid = level.tiles;
  map.width = grid.width();
  map.height = grid.height();
  map.tile_width = map.tile_height = tile_size;
  // The level type is stored as a map property, where import can read it back.
  map.properties["ivrel-level-type"] = {"int", std::to_string(level.level_type)};

  const std::vector<std::string>& files = tile_sheet_files();
  const std::string out_folder = folder_of_path(options.out_path);
  // Gids start at 1 because a TMX gid of 0 means an empty cell, which is also the value the layers
  // are filled with.
  uint32_t firstgid = 1;
  for (size_t s = 0; s < tileSheets.size(); ++s) {
    TmxTileset ts;
    ts.firstgid = firstgid;
    ts.name = "Sheet " + std::to_string(s);
    ts.tile_width = ts.tile_height = tile_size;
    ts.image.width = al_get_bitmap_width(tileSheets[s]);
    ts.image.height = al_get_bitmap_height(tileSheets[s]);
    // Whole tiles only: a 100 x 70 sheet with 32-pixel tiles gives 3 columns and 3 * 2 = 6 tiles,
    // and the leftover pixels are ignored.
    ts.columns = ts.image.width / tile_size;
    ts.tile_count = ts.columns * (ts.image.height / tile_size);
    // Written relative to the map's folder, since TMX image sources are resolved from the map
    // file's location.
    ts.image.source = relative_path(files[s], out_folder);
    if (!is_tmx_attribute_text(ts.image.source))
      return fail(options.out_path, "the path of sheet " + std::to_string(s) + " (" + files[s] +
                                        ") cannot stand in a TMX map, which names its images in UTF-8 "
                                        "text without control characters");
    ts.image.has_trans = true;
    // Each tileset declares magenta (255, 0, 255) as its transparent colour.
    ts.image.trans_r = 255, ts.image.trans_g = 0, ts.image.trans_b = 255;
    // Each sheet takes at least one gid so firstgids keep rising: if sheet 0 holds 6 tiles at gids
    // 1 to 6, sheet 1 starts at 7.
    firstgid += static_cast<uint32_t>(std::max(ts.tile_count, 1));
    map.tilesets.push_back(std::move(ts));
  }

  // Tile numbers count tiles in rows of sheet 0's width: a sheet 0 narrower
  // than one tile has no tile at all.
  const int per_row = tiles_per_row();
  if (!tileSheets.empty() && per_row <= 0)
    return fail(options.out_path, "sheet 0 (" + files[0] + ") is " +
                                      std::to_string(map.tilesets[0].image.width) +
                                      " pixels wide, narrower than one tile of " +
                                      std::to_string(tile_size) + " pixels (-tile_size)");
  for (int l = 0; l < grid.layers(); ++l) {
    TmxTileLayer layer;
    layer.name = "Layer " + std::to_string(l);
    layer.width = map.width;
    layer.height = map.height;
    layer.gids.assign(static_cast<size_t>(map.width) * map.height, 0);
    for (int r = 0; r < map.height; ++r) {
      for (int c = 0; c < map.width; ++c) {
        const _Tile& t = grid.at(r, c, l);
        auto refuse = [&](const std::string& why) {
          return fail(options.out_path, "the tile at column " + std::to_string(c) + ", row " +
                                            std::to_string(r) + ", layer " + std::to_string(l) + why);
        };
        // A cell that names a sheet but has no known tile number cannot be given a gid.
        if (t.number == TILE_NUMBER_UNKNOWN && t.sheet >= 0)
          return refuse(" is unknown: no tile sheet is loaded (-tiles DIR)");
        // Empty cells keep gid 0.
        if (!t.has_tile()) continue;
        if (static_cast<size_t>(t.sheet) >= map.tilesets.size())
          return refuse(" is on sheet " + std::to_string(t.sheet) + ", which is not loaded");
        const TmxTileset& ts = map.tilesets[t.sheet];
        // The tile number counts in rows of per_row and is moved into the sheet's own columns.
        // With per_row 8, number 19 gives x 3, y 2; on a sheet of 4 columns and 16 tiles that is
        // index 11, gid firstgid + 11. Number 21 gives x 5, which is not below 4, so it is
        // refused.
        const int x = t.number % per_row, y = t.number / per_row;
        if (x >= ts.columns || y * ts.columns + x >= ts.tile_count)
          return refuse(" lies outside sheet " + std::to_string(t.sheet));
        // Gids are stored row by row, the order TMX layer data uses.
        layer.gids[static_cast<size_t>(r) * map.width + c] =
            ts.firstgid + static_cast<uint32_t>(y * ts.columns + x);
      }
    }
    map.layers.push_back(std::move(layer));
  }
  level_objects_to_tmx(grid, level.groups, tile_size, map.object_groups);
  return true;
}

// What import would refuse of `map`, whose tilesets are the loaded sheets;
// "" when it would take it.
std::string import_limit_error(const TmxMap& map) {
  // Checks the same limits import would: each sheet's size, the total pixels, and then the widest
  // column count and tallest row count over all sheets. Both counts start at 1.
  std::string error = tmx_map_size_error(map);
  if (!error.empty()) return error;
  int64_t columns = 1, rows = 1, pixels = 0;
  for (const TmxTileset& ts : map.tilesets) {
    const int64_t w = ts.image.width, h = ts.image.height;
    if (w > TMX_MAX_IMAGE_SIDE || h > TMX_MAX_IMAGE_SIDE || w * h > TMX_MAX_IMAGE_PIXELS)
      return "sheet " + ts.image.source + " is too large (" + std::to_string(w) + " x " +
             std::to_string(h) + " pixels)";
    pixels += w * h;
    columns = std::max<int64_t>(columns, ts.columns);
    // A sheet with no columns adds no rows, which avoids dividing by zero.
    rows = std::max<int64_t>(rows, ts.columns > 0 ? ts.tile_count / ts.columns : 0);
  }
  if (pixels > TMX_MAX_TOTAL_PIXELS)
    return "the sheets hold more than " + std::to_string(TMX_MAX_TOTAL_PIXELS) + " pixels together";
  return tmx_sheet_size_error(columns, rows, map.tile_width, map.tilesets.size());
}

}  // namespace

int run_export(const Iv_Leveleditor& level, const ToolOptions& options) {
  constexpr int kExitFailure = 1;
  // Checked first because build_map divides sheet sizes by the tile size.
  if (General::tileSize <= 0) {
    fail(options.out_path, "the tile size is not positive");
    return kExitFailure;
  }
  TmxMap map;
  if (!build_map(level, options, map)) return kExitFailure;
  // One set of limits for both directions: what import refuses is not written.
  if (const std::string why = import_limit_error(map); !why.empty()) {
    fail(options.out_path, why + " (the limit import reads to)");
    return kExitFailure;
  }
  // The whole text is built in memory before its size can be checked against what import reads.
  const std::string text = write_tmx(map);
  if (text.size() > TMX_MAX_FILE_BYTES) {
    fail(options.out_path, "the map would be " + std::to_string(text.size() >> 20) +
                               " MiB, more than the " + std::to_string(TMX_MAX_FILE_BYTES >> 20) +
                               " MiB import reads");
    return kExitFailure;
  }
  std::string error;
  // Reached only after every check has passed, so a refusal writes nothing.
  if (!replace_file_safely(options.out_path, reinterpret_cast<const uint8_t*>(text.data()),
                           text.size(), error)) {
    fail(options.out_path, error);
    return kExitFailure;
  }
  return 0;
}

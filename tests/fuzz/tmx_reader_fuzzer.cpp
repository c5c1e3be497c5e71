// libFuzzer target: the TMX reader (XML, layer data decoding, tilesets) and
// the sheet planning and object reading that import runs on what it reads.
//
// The input is a map document; bytes after its first NUL are the text of
// every external tileset it names. No file is read. Besides the sanitizers,
// every input is held to these rules:
//   - a map that reads has one gid per cell in every layer and tilesets in
//     ascending firstgid order;
//   - the planned level has the map's size, and every tile it holds lies on
//     a sheet of the plan;
//   - the map written again reads back with the same size, tilesets, gids
//     and objects.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tool/tmx/tmx_level_objects.h"
#include "tool/tmx/tmx_reader.h"
#include "tool/tmx/tmx_sheet_plan.h"
#include "tool/tmx/tmx_writer.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  abort();
}

// Tile grid of a tileset from what the file says (no image is read), kept
// small so that planning stays cheap.
TilesetGrid declared_grid(const TmxTileset& ts) {
  TilesetGrid g;
  g.columns = std::min(ts.columns > 0 ? ts.columns : 1, 64);
  g.rows = std::min(ts.tile_count / std::max(ts.columns, 1), 64);
  if (g.rows == 0) g.columns = 0;
  return g;
}

void check_plan(const TmxMap& map) {
  std::vector<TilesetGrid> grids;
  for (const TmxTileset& ts : map.tilesets) grids.push_back(declared_grid(ts));
  SheetPlan plan;
  std::string error;
  if (!plan_sheets(map, grids, 4, plan, error)) {
    check(!error.empty(), "a refused plan says why");
    return;
  }
  check(plan.grid.width() == map.width && plan.grid.height() == map.height, "plan size");
  check(plan.grid.layers() >= 4 && plan.grid.layers() >= static_cast<int>(map.layers.size()),
        "plan layers");
  for (const _Tile& t : plan.grid.records()) {
    if (!t.has_tile()) continue;
    check(static_cast<size_t>(t.sheet) < map.tilesets.size(), "tile on a planned sheet");
    check(t.number < plan.columns * plan.rows, "tile inside its sheet");
  }
  std::vector<Group> groups;
  std::vector<std::string> notes;
  tmx_objects_to_level(map.object_groups, std::max(map.tile_width, 1), plan.grid, groups, notes);
}

void check_written_again(const TmxMap& map) {
  const std::string text = write_tmx(map);
  TmxMap again;
  std::vector<std::string> notes;
  std::string error;
  const TmxFileSource none = [](const std::string&, std::string&, std::string& e) {
    e = "no files";
    return false;
  };
  check(read_tmx(text, ".", none, again, notes, error), "a written map reads again");
  check(again.width == map.width && again.height == map.height, "size survives");
  check(again.tile_width == map.tile_width && again.tile_height == map.tile_height, "tile size survives");
  check(again.tilesets.size() == map.tilesets.size(), "tilesets survive");
  for (size_t i = 0; i < map.tilesets.size(); ++i) {
    check(again.tilesets[i].firstgid == map.tilesets[i].firstgid, "firstgid survives");
    check(again.tilesets[i].spacing == map.tilesets[i].spacing &&
              again.tilesets[i].margin == map.tilesets[i].margin,
          "spacing and margin survive");
  }
  check(again.layers.size() == map.layers.size(), "layers survive");
  for (size_t i = 0; i < map.layers.size(); ++i)
    check(again.layers[i].gids == map.layers[i].gids, "gids survive");
  check(again.object_groups.size() == map.object_groups.size(), "object layers survive");
  for (size_t i = 0; i < map.object_groups.size(); ++i)
    check(again.object_groups[i].objects.size() == map.object_groups[i].objects.size(),
          "objects survive");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string map_text = input.substr(0, nul);
  const std::string tileset_text = nul == std::string::npos ? "" : input.substr(nul + 1);
  const TmxFileSource source = [&](const std::string&, std::string& text, std::string& error) {
    if (nul == std::string::npos) {
      error = "no such file";
      return false;
    }
    text = tileset_text;
    return true;
  };

  TmxMap map;
  std::vector<std::string> notes;
  std::string error;
  if (!read_tmx(map_text, ".", source, map, notes, error)) {
    check(!error.empty(), "a refused map says why");
    return 0;
  }
  for (const TmxTileLayer& layer : map.layers)
    check(layer.gids.size() == static_cast<size_t>(map.width) * map.height, "one gid per cell");
  for (size_t i = 1; i < map.tilesets.size(); ++i)
    check(map.tilesets[i - 1].firstgid < map.tilesets[i].firstgid, "tilesets in firstgid order");
  check_plan(map);
  check_written_again(map);
  return 0;
}

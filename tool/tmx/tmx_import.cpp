// ivrel-tool import: a TMX map into a folder of repacked tile sheets and a
// level file. The map is read, checked and planned first, every size limit
// applied to the images' headers before any pixel is decoded; the files are
// then written through ImportOutput, all of them or none, so that a refusal
// or a failure leaves the folder as it was.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/general.h"
#include "editor/mapfile/mapfile.h"
#include "tool/tmx/tmx_commands.h"
#include "tool/tmx/tmx_files.h"
#include "tool/tmx/tmx_images.h"
#include "tool/tmx/tmx_import_output.h"
#include "tool/tmx/tmx_level_objects.h"
#include "tool/tmx/tmx_limits.h"
#include "tool/tmx/tmx_reader.h"
#include "tool/tmx/tmx_sheet_plan.h"
#include "tool/tool_options.h"

namespace {

constexpr const char* kLevelFile = "level.zqm";

// What a level type can hold beyond what the map writer checks itself.
struct TypeLimits {
  int sheets;       // tilesets
  int columns;      // sheet width in tiles (a tile's column is one byte)
  int rows;         // sheet height in tiles
  int layers;       // 0 = no limit here
};

TypeLimits limits_of(LEVEL_TYPE type) {
  switch (type) {
    case LEVEL_TYPE_MAP: return {1, 255, 128, 0};  // x 255 = empty; bit 7 of y = solid
    case LEVEL_TYPE_AREA: return {1, 256, 256, General::startLayers};
    case LEVEL_TYPE_NAMED_AREA: return {255, 32768, 32768, 0};  // sheet 255 = empty
    default: return {256, 256, 256, 0};
  }
}

// The level type a property value names ("1" to "4"), else LEVEL_TYPE_UNKNOWN.
LEVEL_TYPE level_type_for_value(const std::string& value) {
  if (value.size() == 1 && value[0] >= '1' && value[0] <= '4') return value[0] - '0';
  return LEVEL_TYPE_UNKNOWN;
}

int refuse(const ToolOptions& options, const std::string& why) {
  std::fprintf(stderr, "ivrel-tool: cannot import %s: %s\n", options.in_path.c_str(), why.c_str());
  return 1;
}

std::string type_text(LEVEL_TYPE type) { return "level type " + std::to_string(type); }

// The checks that depend on the chosen level type; "" when it holds the map.
std::string check_type_limits(LEVEL_TYPE type, const TmxMap& map, const SheetPlan& plan) {
  const TypeLimits limits = limits_of(type);
  int used = 0;  // tilesets up to the last one a cell uses
  for (const _Tile& t : plan.grid.records())
    if (t.has_tile()) used = std::max(used, t.sheet + 1);
  if (used > limits.sheets)
    return type_text(type) + " holds tiles of " + std::to_string(limits.sheets) +
           (limits.sheets == 1 ? " sheet" : " sheets") + "; the map uses tiles of " +
           std::to_string(used) + " tilesets";
  if (plan.columns > limits.columns || plan.rows > limits.rows)
    return type_text(type) + " holds sheets of up to " + std::to_string(limits.columns) + " x " +
           std::to_string(limits.rows) + " tiles; this map needs " +
           std::to_string(plan.columns) + " x " + std::to_string(plan.rows);
  if (limits.layers > 0 && static_cast<int>(map.layers.size()) > limits.layers)
    return type_text(type) + " holds " + std::to_string(limits.layers) + " layers; the map has " +
           std::to_string(map.layers.size());
  return "";
}

// Level types with one solids layer count layer 0's marks only: a cell solid
// on any layer becomes solid on layer 0.
void gather_solids_on_layer_zero(TileGrid& grid) {
  for (int r = 0; r < grid.height(); ++r)
    for (int c = 0; c < grid.width(); ++c)
      for (int l = 1; l < grid.layers(); ++l) {
        _Tile& t = grid.edit(r, c, l);
        if (!t.solid) continue;
        t.solid = false;
        grid.edit(r, c, 0).solid = true;
      }
}

// The files the map is made of: the map, its external tilesets, its images.
std::vector<std::string> map_inputs(const std::string& map_path, const TmxMap& map) {
  std::vector<std::string> inputs = {map_path};
  for (const TmxTileset& ts : map.tilesets) {
    if (!ts.source.empty()) inputs.push_back(resolve_path(folder_of_path(map_path), ts.source));
    inputs.push_back(ts.image.path);
  }
  return inputs;
}

// Each sheet is decoded, repacked, encoded and written in turn, so that only
// one tileset's pixels are held at a time.
bool write_sheets(const TmxMap& map, const std::vector<ImageHeader>& headers,
                  const std::vector<TilesetGrid>& grids, const SheetPlan& plan, int tile_size,
                  ImportOutput& output, std::string& error) {
  for (size_t s = 0; s < map.tilesets.size(); ++s) {
    std::vector<uint8_t> png;
    {
      RgbaImage sheet;
      {
        RgbaImage image;
        if (!load_tileset_image(map.tilesets[s].image, headers[s], image, error)) return false;
        sheet = compose_sheet(image, map.tilesets[s], grids[s], plan, s, tile_size);
      }
      if (!encode_png(sheet, png)) {
        error = "cannot encode the sheet of tileset '" + map.tilesets[s].name + "'";
        return false;
      }
    }
    if (!output.write("tiles" + std::to_string(s) + ".png", png.data(), png.size(), error))
      return false;
  }
  return true;
}

}  // namespace

int run_import(const ToolOptions& options) {
  const LEVEL_TYPE type = options.out_type > 0 ? options.out_type : LEVEL_TYPE_DEFAULT;
  TmxMap map;
  std::vector<std::string> notes;
  std::string error;
  if (!read_tmx_file(options.in_path, map, notes, error)) return refuse(options, error);

  const int tile_size = map.tile_width;
  if (map.tile_width != map.tile_height)
    return refuse(options, "its tiles are not square (" + std::to_string(map.tile_width) + " x " +
                               std::to_string(map.tile_height) + " pixels)");
  for (const TmxTileset& ts : map.tilesets)
    if (ts.tile_width != tile_size || ts.tile_height != tile_size)
      return refuse(options, "tiles of different sizes: tileset '" + ts.name + "' has " +
                                 std::to_string(ts.tile_width) + " x " +
                                 std::to_string(ts.tile_height) + " pixel tiles, the map " +
                                 std::to_string(tile_size) + " x " + std::to_string(tile_size));
  if (tile_size > TOOL_MAX_TILE_SIZE)
    return refuse(options, "its tiles are " + std::to_string(tile_size) +
                               " pixels; levels have tiles of " +
                               std::to_string(TOOL_MIN_TILE_SIZE) + " to " +
                               std::to_string(TOOL_MAX_TILE_SIZE) + " pixels");
  if (options.tile_size > 0 && options.tile_size != tile_size)
    return refuse(options, "its tiles are " + std::to_string(tile_size) + " pixels, not " +
                               std::to_string(options.tile_size) + " (-tile_size)");
  if (map.layers.empty()) return refuse(options, "it has no tile layer");

  // Every limit is applied to the images' headers, before any pixel is decoded.
  std::vector<ImageHeader> headers(map.tilesets.size());
  std::vector<TilesetGrid> grids;
  int64_t pixels = 0;
  for (size_t s = 0; s < map.tilesets.size(); ++s) {
    const TmxTileset& ts = map.tilesets[s];
    if (!read_tileset_image_header(ts.image, headers[s], error)) return refuse(options, error);
    pixels += headers[s].width * headers[s].height;
    if (pixels > TMX_MAX_TOTAL_PIXELS)
      return refuse(options, "the tileset images hold more than " + std::to_string(TMX_MAX_TOTAL_PIXELS) +
                                 " pixels together");
    grids.push_back(tileset_grid(static_cast<int>(headers[s].width),
                                 static_cast<int>(headers[s].height), tile_size, ts.margin,
                                 ts.spacing));
  }

  SheetPlan plan;
  const int min_layers = type == LEVEL_TYPE_AREA ? General::startLayers : 0;
  if (!plan_sheets(map, grids, min_layers, plan, error)) return refuse(options, error);
  error = check_type_limits(type, map, plan);
  if (!error.empty()) return refuse(options, error);
  // Tilesets the type cannot number and no cell uses are left out.
  const size_t kept = std::min(map.tilesets.size(), static_cast<size_t>(limits_of(type).sheets));
  if (kept < map.tilesets.size()) {
    for (size_t s = kept; s < map.tilesets.size(); ++s)
      notes.push_back("tileset '" + map.tilesets[s].name + "' is left out: no cell uses it and " +
                      type_text(type) + " holds tiles of " + std::to_string(kept) +
                      (kept == 1 ? " sheet" : " sheets"));
    map.tilesets.resize(kept);
    headers.resize(kept);
    grids.resize(kept);
    if (!plan_sheets(map, grids, min_layers, plan, error)) return refuse(options, error);
    error = check_type_limits(type, map, plan);
    if (!error.empty()) return refuse(options, error);
  }
  error = tmx_sheet_size_error(plan.columns, plan.rows, tile_size, map.tilesets.size());
  if (!error.empty()) return refuse(options, error);
  // The cells are in the plan now.
  for (TmxTileLayer& layer : map.layers) std::vector<uint32_t>().swap(layer.gids);

  std::vector<Group> groups;
  tmx_objects_to_level(map.object_groups, tile_size, plan.grid, groups, notes);
  if (level_type_rule(type).one_solids_layer) gather_solids_on_layer_zero(plan.grid);
  const int level_layers = plan.grid.layers();
  if (level_layers > static_cast<int>(map.layers.size()))
    notes.push_back(type_text(type) + " has " + std::to_string(level_layers) +
                    " layers: the map's " + std::to_string(map.layers.size()) +
                    " come first, the others stay empty");
  for (const TmxObjectGroup& g : map.object_groups)
    if (!is_level_object_layer(g)) notes.push_back("object layer '" + g.name + "' is skipped");
  for (const auto& [name, property] : map.properties)
    if (name != "ivrel-level-type") {
      notes.push_back("map properties are skipped");
      break;
    }

  TileNumbering numbering;
  numbering.sheet_loaded = true;
  numbering.per_row = plan.columns;
  std::vector<uint8_t> level_bytes;
  if (!write_map_bytes(plan.grid, groups, type, General::startLayers, numbering, level_bytes, error))
    return refuse(options, type_text(type) + " cannot hold this map: " + error);
  plan.grid = TileGrid();  // the level is in level_bytes

  ImportOutput output;
  if (!output.open(options.out_path, map_inputs(options.in_path, map), error) ||
      !write_sheets(map, headers, grids, plan, tile_size, output, error) ||
      !output.write(kLevelFile, level_bytes.data(), level_bytes.size(), error) ||
      !output.commit(error))
    return refuse(options, error);

  for (const std::string& line : notes) std::fprintf(stderr, "ivrel-tool: %s\n", line.c_str());
  const LevelTypeRule& rule = level_type_rule(type);
  std::printf("wrote %s/%s (level type %d, %d x %d cells, %d layers) and %zu tile sheet(s)\n",
              options.out_path.c_str(), kLevelFile, type, map.width, map.height, level_layers,
              map.tilesets.size());
  if (rule.tile_size != tile_size)
    std::printf("its tiles are %d pixels: open it with -tile_size %d\n", tile_size, tile_size);
  const auto exported_type = map.properties.find("ivrel-level-type");
  if (exported_type != map.properties.end() && exported_type->second.value != std::to_string(type) &&
      level_type_for_value(exported_type->second.value) != LEVEL_TYPE_UNKNOWN)
    std::printf("the map was exported from a level of type %s: -out-type %s gives that type back\n",
                exported_type->second.value.c_str(), exported_type->second.value.c_str());
  // The files are written; a report that cannot be is still a failure.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "ivrel-tool: %s: imported into %s, but the report cannot be written to standard output: %s\n",
                 options.in_path.c_str(), options.out_path.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}

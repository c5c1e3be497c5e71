// The part of a TMX map that ivrel-tool reads and writes: an orthogonal,
// finite map of tile layers over image tilesets, plus object layers.
//
// Sizes are in cells (map, layers) or pixels (tiles, images, objects). A cell
// holds a global tile id (gid): 0 = empty, otherwise the tileset with the
// largest firstgid <= gid, tile gid - firstgid of it, with the flip bits below
// kept in the top four bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr uint32_t TMX_FLIP_HORIZONTAL = 0x80000000u;
constexpr uint32_t TMX_FLIP_VERTICAL = 0x40000000u;
constexpr uint32_t TMX_FLIP_DIAGONAL = 0x20000000u;  // x/y swap, applied before the other two
constexpr uint32_t TMX_ROTATE_HEX = 0x10000000u;     // hexagonal maps only; ignored here
constexpr uint32_t TMX_FLAG_BITS = 0xF0000000u;
// The three flips that change an orthogonal tile's picture.
constexpr uint32_t TMX_FLIP_BITS = TMX_FLIP_HORIZONTAL | TMX_FLIP_VERTICAL | TMX_FLIP_DIAGONAL;

// Largest map the reader accepts: each side, and cells of all tile layers
// together (keeps a hostile header from asking for gigabytes).
constexpr int TMX_MAX_SIDE = 65535;
constexpr uint64_t TMX_MAX_LAYER_CELLS = uint64_t(1) << 24;
constexpr uint64_t TMX_MAX_TOTAL_CELLS = uint64_t(1) << 26;
// Most tilesets and objects (of all object layers) a map may have.
constexpr size_t TMX_MAX_TILESETS = 65536;
constexpr uint64_t TMX_MAX_OBJECTS = uint64_t(1) << 24;

struct TmxProperty {
  std::string type = "string";  // as written: string, int, float, bool, color, file, ...
  std::string value;
  bool operator==(const TmxProperty& o) const { return type == o.type && value == o.value; }
};
using TmxProperties = std::map<std::string, TmxProperty>;  // by name

struct TmxImage {
  std::string source;    // as written in the file
  std::string path;      // source resolved against the folder of the file that names it
  bool has_trans = false;
  uint8_t trans_r = 0, trans_g = 0, trans_b = 0;  // pixels of this colour are transparent
  int width = 0, height = 0;                      // as written; 0 = not given
};

struct TmxTileset {
  uint32_t firstgid = 1;
  std::string name;
  std::string source;    // external tileset file as written; "" = embedded
  int tile_width = 0, tile_height = 0;
  int spacing = 0, margin = 0;   // pixels between tiles / around the tiles
  int tile_count = 0, columns = 0;  // as written; 0 = not given
  TmxImage image;
  std::map<int, int> first_frame;  // animated tile id -> tile id of its first frame
};

struct TmxTileLayer {
  std::string name;
  int width = 0, height = 0;
  bool visible = true;
  std::vector<uint32_t> gids;  // row by row, width * height of them
};

struct TmxObject {
  double x = 0, y = 0, width = 0, height = 0;  // pixels
  bool rectangle = true;  // false: ellipse, point, polygon, polyline, text or tile object
  TmxProperties properties;
};

struct TmxObjectGroup {
  std::string name;
  bool visible = true;
  TmxProperties properties;
  std::vector<TmxObject> objects;  // in file order
};

struct TmxMap {
  int width = 0, height = 0;            // cells
  int tile_width = 0, tile_height = 0;  // pixels
  TmxProperties properties;
  std::vector<TmxTileset> tilesets;       // ascending firstgid
  std::vector<TmxTileLayer> layers;       // bottom first, tile layers of groups included
  std::vector<TmxObjectGroup> object_groups;
};

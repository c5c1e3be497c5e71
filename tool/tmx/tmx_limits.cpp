/*
 * Checks a parsed map, or a planned set of repacked sheets, against the size limits. Each function
 * returns the first limit that is exceeded as a readable reason, or "" when every check passes.
 * The map reasons use the same wording as the reader's own checks.
 */
#include "tool/tmx/tmx_limits.h"

#include "tool/tmx/tmx_images.h"

std::string tmx_map_size_error(const TmxMap& map) {
  if (map.width > TMX_MAX_SIDE || map.height > TMX_MAX_SIDE)
    return "the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
           " cells, more than " + std::to_string(TMX_MAX_SIDE) + " a side";
  // Both sides are widened to 64 bits before multiplying, because 65535 x 65535 is about 4.3e9,
  // which is past the range of int.
  const uint64_t layer_cells = static_cast<uint64_t>(map.width) * static_cast<uint64_t>(map.height);
  if (layer_cells > TMX_MAX_LAYER_CELLS)
    return "the map has more than " + std::to_string(TMX_MAX_LAYER_CELLS) + " cells";
  // The reader only accepts tile layers of the map's size, so the cells of all layers are one
  // layer's cells times the layer count. For example, 4096 x 4096 (2^24) with 5 layers gives 5 *
  // 2^24, which is over 2^26.
  if (layer_cells * map.layers.size() > TMX_MAX_TOTAL_CELLS)
    return "the map's tile layers hold more than " + std::to_string(TMX_MAX_TOTAL_CELLS) +
           " cells together";
  if (map.tilesets.size() > TMX_MAX_TILESETS)
    return "the map has more than " + std::to_string(TMX_MAX_TILESETS) + " tilesets";
  uint64_t objects = 0;
  for (const TmxObjectGroup& g : map.object_groups) objects += g.objects.size();
  if (objects > TMX_MAX_OBJECTS)
    return "the map has more than " + std::to_string(TMX_MAX_OBJECTS) + " objects";
  return "";
}

std::string tmx_sheet_size_error(int64_t columns, int64_t rows, int tile_size, size_t sets) {
  if (columns * rows > TMX_MAX_SHEET_TILES)
    return "the tilesets hold more than " + std::to_string(TMX_MAX_SHEET_TILES) + " tiles per sheet";
  // For example, 64 columns by 32 rows of 16-pixel tiles gives a 1024 x 512 sheet, and 2 such sets
  // hold 1,048,576 pixels in all.
  const int64_t width = columns * tile_size, height = rows * tile_size;
  if (width > TMX_MAX_IMAGE_SIDE || height > TMX_MAX_IMAGE_SIDE ||
      width * height * static_cast<int64_t>(sets) > TMX_MAX_TOTAL_PIXELS)
    return "the repacked sheets would be " + std::to_string(sets) + " of " + std::to_string(width) +
           " x " + std::to_string(height) + " pixels, more than this tool makes";
  return "";
}

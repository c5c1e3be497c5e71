// `ivrel-tool dump`: a loaded level as JSON.
#pragma once

#include <nlohmann/json.hpp>

class Iv_Leveleditor;

// The level as one JSON object, keys in this order and no others:
//   type, width, height, layers, tile_size, tiles_per_row,
//   cells  (rows of columns of layers of [number, sheet, solid 0/1, x, y]),
//   groups (objects flags, x, y, w, h, in the level's order).
// tile_size and tiles_per_row are the values the level was read with.
nlohmann::ordered_json level_json(const Iv_Leveleditor& level);

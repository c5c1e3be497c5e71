// The sizes a TMX map may have to be imported, checked by import and, before
// it writes anything, by export: export never writes a map import refuses.
// The limits themselves: tmx_model.h (cells, tilesets, objects), tmx_files.h
// (file bytes), tmx_images.h (image sizes), tmx_sheet_plan.h (tiles per
// sheet) and TMX_MAX_TOTAL_PIXELS here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tool/tmx/tmx_model.h"
#include "tool/tmx/tmx_sheet_plan.h"

// Pixels of all tileset images together, and of all repacked sheets together.
constexpr int64_t TMX_MAX_TOTAL_PIXELS = int64_t(1) << 28;

// "" when the map's cells, tilesets and objects are within the limits the
// reader applies; otherwise the reason, as import would give it.
std::string tmx_map_size_error(const TmxMap& map);

// "" when `sets` repacked sheets of `columns` x `rows` tiles of `tile_size`
// pixels are within the limits; otherwise the reason.
std::string tmx_sheet_size_error(int64_t columns, int64_t rows, int tile_size, size_t sets);
